#include "speech/key_names.h"

namespace kalvera {

void LoadKeyNames() {}

}  // namespace kalvera

#include "program/kalprog.h"

namespace kalvera {

void RunProgram() {}

}  // namespace kalvera

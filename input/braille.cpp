#include "input/braille.h"

namespace kalvera {

std::string BraillePrefix;
void LoadBrailleTable() {}

}  // namespace kalvera

namespace kalvera {
void braillekeyboarditemClick() {}
}  // namespace kalvera

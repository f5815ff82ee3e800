#pragma once
// Braille chord entry and its table "czech.kbt".
#include <string>

namespace kalvera {

extern std::string BraillePrefix;
void LoadBrailleTable();

}  // namespace kalvera

namespace kalvera {
// The Braille keyboard switch of the main menu.
void braillekeyboarditemClick();
}  // namespace kalvera

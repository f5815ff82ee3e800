/*
 * Each of the five functions returns at once without doing anything.
 */
#include "shell/settings.h"

namespace kalvera {

std::string SettingsFileName() { return {}; }
void ReadLanguage() {}
void SaveLanguage() {}
void ReadSettings() {}
void SaveSettings() {}

}  // namespace kalvera

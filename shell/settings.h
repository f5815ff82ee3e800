#pragma once
// The settings file beside the executable.
#include <string>

namespace kalvera {

// The executable's path with ".ini" in place of its extension.
std::string SettingsFileName();
void ReadLanguage();
void SaveLanguage();
void ReadSettings();
void SaveSettings();

}  // namespace kalvera

#pragma once
// The settings file beside the executable (of an installed program, in the
// user's configuration folder: platform/file_places.h): which key lives where,
// its default, and which operation reads or writes it. Each operation opens
// the file anew.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/profile/ini_file.h"

namespace kalvera {

// The executable's path with ".ini" in place of its extension, or the
// installed program's file in the user's folder (path in the file system's own
// encoding).
std::string SettingsFileName();
// The same rule for any executable path: "/a/kal.exe" -> "/a/kal.ini".
std::string SettingsFileNameFor(const std::string& executable_path);
// The settings file, opened anew for each operation.
IniFile SettingsFile();
// Tests point the settings file into a folder of their own; "" restores the
// file beside the executable.
void SetSettingsFileNameOverride(std::string path);

// LanguageBase from [environment] language (default 1000), and back.
void ReadLanguage();
void SaveLanguage();

// At the main window's creation: the switches and the sound volume into the
// shared state, and the ticks of the SAPI 5 and Braille menu switches. The
// first run, without a file, writes only whether voices can be listed (the
// host's voice catalogue answers).
void ReadSettings();
// voiceallowed, kalverasounds, sndvolume and braillekeys, in this order.
void SaveSettings();

// [environment] brailledisplay: the Braille display switch (default on).
bool ReadBrailleDisplaySwitch();
void SaveBrailleDisplaySwitch(bool on);

// [voice] voiceallowed alone (default true), for the voice dialog.
bool ReadVoiceAllowed();
// [Voice] SAPI5: the SAPI 5 menu switch (default off).
bool ReadSapi5Switch();
void SaveSapi5Switch(bool on);

// The chosen voice of [Voice], its name as the engine lists it and the three
// track-bar positions.
struct StoredVoice {
  std::string person;  // Windows-1250
  std::int32_t pitch = 0;
  std::int32_t speed = 0;
  std::int32_t volume = 255;
};
// Nothing when no person is stored (then the other keys are not read).
std::optional<StoredVoice> ReadStoredVoice();
// person, pitch, speed and volume, in this order.
void SaveStoredVoice(const StoredVoice& voice);

}  // namespace kalvera

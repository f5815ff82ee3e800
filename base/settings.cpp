/*
 * Maps each user setting to its section, key and default in the settings file, and moves values
 * between that file and the shared state or the menu ticks. Every operation opens the file anew
 * through SettingsFile. SettingsFile uses the test override when set, else the path from
 * ProgramFilePlaces, and first makes the folder for an installed program. ReadSettings fills the
 * shared state at the main window's creation; without a file, it only records whether voices can
 * be listed.
 */
#include "base/settings.h"

#include <algorithm>
#include <string_view>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "platform/file_places.h"
#include "platform/profile/ini_file.h"

namespace kalvera {

namespace {

// "voice" and "Voice" are one section of the file, spelt as it was first written.
constexpr std::string_view kEnvironment = "environment";
constexpr std::string_view kSpeech = "voice";
constexpr std::string_view kSounds = "sounds";
constexpr std::string_view kKeyboard = "keyboard";
constexpr std::string_view kChosenVoice = "Voice";

constexpr std::string_view kLanguage = "language";
constexpr std::string_view kVoiceAllowed = "voiceallowed";
constexpr std::string_view kMachineSounds = "kalverasounds";
constexpr std::string_view kSoundVolume = "sndvolume";
constexpr std::string_view kBrailleKeys = "braillekeys";
constexpr std::string_view kSapi5 = "SAPI5";
constexpr std::string_view kBrailleDisplay = "brailledisplay";
constexpr std::string_view kPerson = "person";
constexpr std::string_view kPitch = "pitch";
constexpr std::string_view kSpeed = "speed";
constexpr std::string_view kVolume = "volume";

// These are the bounds of the sndvolume clamp in ReadSettings.
constexpr std::int32_t kSilentVolume = -10000;
constexpr std::int32_t kFullVolume = 0;

std::string& SettingsFileNameOverride() {
  // A function-local static, created on first use; an empty string means no override.
  static std::string path;
  return path;
}

}  // namespace

std::string SettingsFileNameFor(const std::string& executable_path) { return SettingsFileBeside(executable_path); }

std::string SettingsFileName() {
  // A non-empty override wins; setting "" returns to the usual place.
  if (!SettingsFileNameOverride().empty()) return SettingsFileNameOverride();
  return ProgramFilePlaces().settings_file;
}

void SetSettingsFileNameOverride(std::string path) { SettingsFileNameOverride() = std::move(path); }

IniFile SettingsFile() {
  // An installed program's settings go to a folder of the user's, made at the
  // first use; a write that still fails reports it as ever.
  if (SettingsFileNameOverride().empty() && ProgramFilePlaces().installed) MakeFolderFor(SettingsFileName());
  return IniFile(SettingsFileName());
}

// Any integer in the file is taken as it is; an unknown base later gives empty texts from the
// interface tables.
void ReadLanguage() { LanguageBase = SettingsFile().ReadInteger(kEnvironment, kLanguage, 1000); }

void SaveLanguage() { SettingsFile().WriteInteger(kEnvironment, kLanguage, LanguageBase); }

void ReadSettings() {
  const IniFile settings = SettingsFile();
  // Without a file, only voiceallowed is written. The return skips the other switches, the sound
  // volume and the menu ticks, which keep their current values.
  if (!settings.Exists()) {
    VoiceAllowed = TheHost().voices.Get().VoicesCanBeListed();
    settings.WriteBool(kSpeech, kVoiceAllowed, VoiceAllowed);
    return;
  }
  // This opens the file a second time. Its default is true, unlike the first run, which takes the
  // host's answer.
  VoiceAllowed = ReadVoiceAllowed();
  MachineSounds = settings.ReadBool(kSounds, kMachineSounds, true);
  // Outside this range the sound output would refuse every wave.
  SoundVolume = std::clamp(settings.ReadInteger(kSounds, kSoundVolume, 0), kSilentVolume, kFullVolume);
  BrailleKeys = settings.ReadBool(kKeyboard, kBrailleKeys, false);
  // The SAPI 5 tick is read from [Voice] through another opening of the file.
  MainMenu.SetChecked(MenuItem::usesapi5submenu, ReadSapi5Switch());
  MainMenu.SetChecked(MenuItem::braillekeyboarditem, BrailleKeys);
}

void SaveSettings() {
  const IniFile settings = SettingsFile();
  settings.WriteBool(kSpeech, kVoiceAllowed, VoiceAllowed);
  settings.WriteBool(kSounds, kMachineSounds, MachineSounds);
  settings.WriteInteger(kSounds, kSoundVolume, SoundVolume);
  settings.WriteBool(kKeyboard, kBrailleKeys, BrailleKeys);
}

bool ReadVoiceAllowed() { return SettingsFile().ReadBool(kSpeech, kVoiceAllowed, true); }

bool ReadSapi5Switch() { return SettingsFile().ReadBool(kChosenVoice, kSapi5, false); }

void SaveSapi5Switch(bool on) { SettingsFile().WriteBool(kChosenVoice, kSapi5, on); }

bool ReadBrailleDisplaySwitch() { return SettingsFile().ReadBool(kEnvironment, kBrailleDisplay, true); }

void SaveBrailleDisplaySwitch(bool on) { SettingsFile().WriteBool(kEnvironment, kBrailleDisplay, on); }

std::optional<StoredVoice> ReadStoredVoice() {
  const IniFile settings = SettingsFile();
  StoredVoice voice;
  voice.person = settings.ReadString(kChosenVoice, kPerson, "");
  // An empty or missing person ends the read, so pitch, speed and volume are read only for a named
  // voice. Volume defaults to 255, the others to 0.
  if (voice.person.empty()) return std::nullopt;
  voice.pitch = settings.ReadInteger(kChosenVoice, kPitch, 0);
  voice.speed = settings.ReadInteger(kChosenVoice, kSpeed, 0);
  voice.volume = settings.ReadInteger(kChosenVoice, kVolume, 255);
  return voice;
}

void SaveStoredVoice(const StoredVoice& voice) {
  const IniFile settings = SettingsFile();
  // An empty person is written as it is, and a later ReadStoredVoice treats it as no voice.
  settings.WriteString(kChosenVoice, kPerson, voice.person);
  settings.WriteInteger(kChosenVoice, kPitch, voice.pitch);
  settings.WriteInteger(kChosenVoice, kSpeed, voice.speed);
  settings.WriteInteger(kChosenVoice, kVolume, voice.volume);
}

}  // namespace kalvera

#pragma once
// The voice keys of the settings file, as the speech logic reads and writes them.
#include <cstdint>
#include <optional>
#include <string>

namespace kalvera {

struct StoredVoiceSetting {
  std::string person;  // Windows-1250
  std::int32_t pitch = 0;
  std::int32_t speed = 0;
  std::int32_t volume = 255;
};

// [voice] voiceallowed, default set.
bool ReadVoiceAllowedSetting();
// [Voice] SAPI5.
void SaveSapi5Setting(bool on);
// [Voice] person, pitch, speed, volume; nothing when no person is stored.
std::optional<StoredVoiceSetting> ReadStoredVoiceSetting();
void SaveStoredVoiceSetting(const StoredVoiceSetting& voice);

}  // namespace kalvera

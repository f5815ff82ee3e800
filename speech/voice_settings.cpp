#include "speech/voice_settings.h"

namespace kalvera {

// Held in memory until the settings file layer is wired in.
namespace {
std::optional<StoredVoiceSetting> stored_voice;
}  // namespace

bool ReadVoiceAllowedSetting() { return true; }
void SaveSapi5Setting(bool /*on*/) {}
std::optional<StoredVoiceSetting> ReadStoredVoiceSetting() {
  if (stored_voice && stored_voice->person.empty()) return std::nullopt;
  return stored_voice;
}
void SaveStoredVoiceSetting(const StoredVoiceSetting& voice) { stored_voice = voice; }

}  // namespace kalvera

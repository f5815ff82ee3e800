/*
 * Owns the single UserSettings object and exposes its fields through global references that alias
 * them, so a write under either name is seen under both. The two reset functions assign a fresh
 * value to that object.
 */
#include "base/shared_state.h"

namespace kalvera {

namespace {
UserSettings the_settings;
}  // namespace

UserSettings& Settings() { return the_settings; }

// The references bind to fields of the_settings, and the resets assign to that object rather than
// replace it, so the references stay bound to it.
bool& UseSapi5 = the_settings.use_sapi5;
bool& VoiceAllowed = the_settings.voice_allowed;
bool& MachineSounds = the_settings.machine_sounds;
std::int32_t& SoundVolume = the_settings.sound_volume;
bool& BrailleKeys = the_settings.braille_keys;
std::int32_t& LanguageBase = the_settings.language_base;

// The designated initialiser carries over only language_base; every other field goes back to its
// default.
void ResetSharedState() { the_settings = UserSettings{.language_base = the_settings.language_base}; }

void ResetUserSettings() { the_settings = UserSettings{}; }

}  // namespace kalvera

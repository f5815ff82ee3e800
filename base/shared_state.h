#pragma once
// The user's settings that several parts of the program share, with their one
// owner, the UserSettings object. The machine's own state is in
// runtime/machine_state.h, the speech session's in speech/speech_session.h,
// the look of the screen in base/display_look.h.
#include <cstdint>

#include "base/resource_localizer.h"

namespace kalvera {

struct UserSettings {
  bool use_sapi5 = false;                       // the system voice speaks (else the chosen voice)
  bool voice_allowed = false;                   // speech permitted
  bool machine_sounds = true;                   // SOUND, CLICK and BEEP sound
  std::int32_t sound_volume = 0;                // hundredths of a decibel of attenuation: 0 full, -10000 silent
  bool braille_keys = false;                    // Braille keyboard mode
  std::int32_t language_base = kCzechLanguage;  // LanguageBase (base/resource_localizer.h)
};

UserSettings& Settings();

extern bool& UseSapi5;
extern bool& VoiceAllowed;
extern bool& MachineSounds;
extern std::int32_t& SoundVolume;
extern bool& BrailleKeys;

// The values the main window's creation starts from (the language stays).
void ResetSharedState();
// Every setting as at start, the interface language Czech (tests call it
// before each test).
void ResetUserSettings();

}  // namespace kalvera

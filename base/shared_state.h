#pragma once
// The user's settings that several parts of the program share. The machine's
// own state is in runtime/machine_state.h, the speech session's in
// speech/speech_session.h.
#include <cstdint>

namespace kalvera {

extern bool UseSapi5;             // the system voice speaks (else the chosen voice)
extern bool VoiceAllowed;         // speech permitted
extern bool MachineSounds;        // SOUND, CLICK and BEEP sound
extern std::int32_t SoundVolume;  // hundredths of a decibel of attenuation: 0 full, -10000 silent
extern bool BrailleKeys;          // Braille keyboard mode

// The values the main window's creation starts from.
void ResetSharedState();
// Every setting as at start, the interface language Czech (tests call it
// before each test).
void ResetUserSettings();

}  // namespace kalvera

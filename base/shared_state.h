#pragma once
// The flags and values that several parts of the program share.
#include <cstdint>

namespace kalvera {

extern bool VoiceReady;       // an engine can be called
extern bool UseSapi5;         // the system voice speaks (else the chosen voice)
extern bool ProgramStarted;   // set by the first Start, never cleared
extern bool VoiceAllowed;     // speech permitted
extern bool MachineSounds;    // SOUND, CLICK and BEEP sound
extern std::int32_t SoundVolume;  // hundredths of a decibel of attenuation: 0 full, -10000 silent
extern bool BrailleKeys;      // Braille keyboard mode

// The values the main window's creation starts from.
void ResetSharedState();

}  // namespace kalvera

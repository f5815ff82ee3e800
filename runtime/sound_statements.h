#pragma once
// BEEP, CLICK and SOUND, played from the wave bank "sounds.dat".
#include <vector>

namespace kalvera {

extern bool SoundPlaying;  // a SOUND waits for its duration

void BEEP();
void CLICK(double n);
void SOUND(const std::vector<double>& frequencies, double duration_ms, double wave_set);

// The main window's timer ran out: ends the SOUND wait.
void TimerTimer();
// A key-down ends a SOUND wait at once.
void EndSoundWait();

// The sound output and its wave collection, at the main window's creation.
void OpenSoundDevice();
// Loads "sounds.dat"; when it is missing, says so and ends the process.
void LoadWaveBank();
// Frees the sound output and the wave collection; errors are ignored.
void FreeSoundObjects();

}  // namespace kalvera

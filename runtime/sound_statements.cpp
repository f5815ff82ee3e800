#include "runtime/sound_statements.h"

namespace kalvera {

bool SoundPlaying = false;

void BEEP() {}
void CLICK(double /*n*/) {}
void SOUND(const std::vector<double>& /*frequencies*/, double /*duration_ms*/, double /*wave_set*/) {}
void TimerTimer() { SoundPlaying = false; }
void EndSoundWait() { SoundPlaying = false; }
void OpenSoundDevice() {}
void LoadWaveBank() {}
void FreeSoundObjects() {}

}  // namespace kalvera

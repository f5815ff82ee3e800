#pragma once
// BEEP, CLICK and SOUND, played from the wave bank "sounds.dat".
#include <cstdint>
#include <string>
#include <vector>

class QTimer;

namespace kalvera {

// Parts of the machine's state (runtime/machine_state.h).
extern bool& SoundPlaying;          // a SOUND waits for its duration
extern std::uint8_t& LastWaveSet;   // the wave set of the last SOUND (1 at start and after Start)
extern std::int32_t& LastDuration;  // its duration in ms (likewise 1)

void BEEP();
void CLICK(double n);
void SOUND(const std::vector<double>& frequencies, double duration_ms, double wave_set);

// The main window's timer that measures SOUND's duration: disabled except
// during a SOUND. An interval of 0 never runs.
QTimer& Timer();
// The timer ran out: ends the SOUND wait.
void TimerTimer();
// A key-down ends a SOUND wait at once.
void EndSoundWait();

// The sound output and its wave collection, at the main window's creation:
// SDL2 when a device opens, a silent output with the same clock otherwise.
void OpenSoundDevice();
// Loads "sounds.dat"; when it is missing, says so and ends the process. A
// damaged bank is an error that says what is wrong with it.
void LoadWaveBank();
// Frees the sound output and the wave collection (the sound layer in use
// before OpenSoundDevice is back in place); errors are ignored.
void FreeSoundObjects();
// The output buffer's latency in ms (0 while no sound device is open).
double SoundDeviceLatencyMs();
// "PulseAudio", "SDL dummy", "silent" (no device), or "" while none is open.
std::string SoundDeviceName();

}  // namespace kalvera

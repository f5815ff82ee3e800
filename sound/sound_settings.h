#pragma once
// The sound dialog's logic, apart from its widgets: the volume track bar's
// scale and what OK takes and stores.
#include <cstdint>

namespace kalvera {

inline constexpr int kVolumeTrackMin = 0;
inline constexpr int kVolumeTrackMax = 100;

// The track bar position for a volume in hundredths of a decibel:
// (volume + 10000) / 100 truncated toward zero, held within the track bar.
int VolumeTrackPosition(std::int32_t sound_volume);
// The volume of a position: position * 100 - 10000.
std::int32_t TrackPositionVolume(int position);

// The tone that lets the user hear the volume: 1000 Hz, 100 ms, wave set 1.
// It waits for its duration, like every SOUND.
void PlayVolumeTestTone();

// The dialog closed with OK: takes the two switches and writes the four sound
// and keyboard settings. Turning speech on builds the voice list and selects
// the default voice, or, when there is no voice enumerator, says so and leaves
// speech off. Returns the speech switch as taken.
bool TakeSoundSettings(bool voice_ticked, bool machine_sounds_ticked);

}  // namespace kalvera

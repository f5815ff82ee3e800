#pragma once
// A named wave of the bank: its samples and the settings it plays with.
#include <cstdint>
#include <string>
#include <vector>

namespace kalvera {

inline constexpr std::int32_t kSilentVolumeCdb = -10000;

struct WaveSettings {
  bool looped = false;
  std::int32_t rate_hz = 48000;  // samples of the wave played per second
  std::int32_t volume_cdb = 0;   // hundredths of a decibel of attenuation: 0 full, -10000 silent
  bool operator==(const WaveSettings&) const = default;
};

struct Wave {
  std::string name;
  WaveSettings settings;
  std::vector<float> samples;  // mono, -1..1
};

// The linear gain of an attenuation in hundredths of a decibel (kSilentVolumeCdb and below: 0).
float GainOfVolume(std::int32_t volume_cdb);

}  // namespace kalvera

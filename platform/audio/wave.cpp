/*
 * Converts an attenuation in hundredths of a decibel into a linear gain.
 */
#include "platform/audio/wave.h"

#include <cmath>

namespace kalvera {

float GainOfVolume(std::int32_t volume_cdb) {
  if (volume_cdb <= kSilentVolumeCdb) return 0.0f;
  if (volume_cdb >= 0) return 1.0f;
  // A value of -2000 gives 10^-1, which is 0.1.
  return static_cast<float>(std::pow(10.0, volume_cdb / 2000.0));
}

}  // namespace kalvera

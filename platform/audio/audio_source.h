#pragma once
// A stream that the mixer pulls from besides the waves of the bank (the chosen
// voice's speech). Render is called on the audio thread.
#include <cstddef>

namespace kalvera {

// Every stream and the output run at this rate, mono.
inline constexpr int kMixRateHz = 48000;

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds up to frame_count samples (-1..1) into out; called on the audio thread.
  virtual void MixInto(float* out, std::size_t frame_count) = 0;
  // Whether anything is queued that MixInto has still to play (or a marker to
  // pass); any thread. An output may rest while no source has anything.
  virtual bool HasQueued() const = 0;
};

}  // namespace kalvera

#pragma once
// Converts 16-bit samples at one rate to float samples at another by straight
// lines between neighbours: enough for speech, and cheap on the synthesis thread.
#include <cstdint>
#include <vector>

namespace kalvera {

class LinearResampler {
 public:
  LinearResampler(int from_rate_hz, int to_rate_hz)
      : step_(static_cast<double>(from_rate_hz) / static_cast<double>(to_rate_hz)) {}
  // Appends the resampled chunk to out; the state carries over to the next chunk.
  void Process(const std::int16_t* in, std::size_t count, float gain, std::vector<float>& out);

 private:
  double step_ = 1.0;
  double phase_ = 0.0;      // position of the next output, in input samples after previous_
  float previous_ = 0.0f;   // the last input sample of the previous chunk
};

}  // namespace kalvera

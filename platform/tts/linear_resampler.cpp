/*
 * Resamples speech chunk by chunk, carrying the last input sample and the fractional read position
 * over to the next chunk, so that consecutive chunks join without a gap or a jump.
 */
#include "platform/tts/linear_resampler.h"

namespace kalvera {

void LinearResampler::Process(const std::int16_t* in, std::size_t count, float gain, std::vector<float>& out) {
  if (count == 0) return;
  constexpr float kScale = 1.0f / 32768.0f;
  const auto sample = [&](std::size_t index) {  // index 0 is previous_, 1.. the chunk
    return index == 0 ? previous_ : static_cast<float>(in[index - 1]) * kScale;
  };
  const auto last = static_cast<double>(count);
  double position = phase_;
  while (position < last) {
    const auto whole = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(whole));
    out.push_back(gain * (sample(whole) * (1.0f - fraction) + sample(whole + 1) * fraction));
    position += step_;
  }
  // Keeps the overshoot. With a step of 0.5 and a count of 3, outputs fall at 0, 0.5 … 2.5, the
  // position ends at 3, and phase_ becomes 0.
  phase_ = position - last;
  previous_ = static_cast<float>(in[count - 1]) * kScale;
}

}  // namespace kalvera

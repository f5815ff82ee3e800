#include "platform/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalvera {

namespace {

constexpr int kPhases = 256;
// Kaiser window shape: about 80 dB of stopband.
constexpr double kKaiserBeta = 8.0;
// The passband ends a little below the Nyquist frequency, so that the
// transition band lies under it rather than across it.
constexpr double kPassband = 0.9;
// Cutoffs come in bands an eighth of an octave apart, each rounded down, so
// that a few kernels serve every rate and none lets more through than it should.
constexpr int kBandsPerOctave = 8;

double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// The windowed sinc at t zero crossings from its centre.
double WindowedSinc(double t) {
  const double r = t / SincResampler::kZeroCrossings;
  if (r >= 1.0) return 0.0;
  const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
  return sinc * BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / BesselI0(kKaiserBeta);
}

std::unique_ptr<const PolyphaseKernel> MakeKernel(double cutoff) {
  auto kernel = std::make_unique<PolyphaseKernel>();
  kernel->cutoff = cutoff;
  // One more than the reach on each side, and even, so the taps come in fours.
  const int reach = static_cast<int>(std::ceil(SincResampler::kZeroCrossings / cutoff)) + 1;
  kernel->half_taps = reach + (reach % 2);
  kernel->phases = kPhases;
  const int taps = 2 * kernel->half_taps;
  kernel->coefficients.resize(static_cast<std::size_t>((kPhases + 1) * taps));
  for (int row = 0; row <= kPhases; ++row) {
    const double fraction = static_cast<double>(row) / kPhases;
    for (int j = 0; j < taps; ++j) {
      // Tap j reads sample floor(position) - half_taps + 1 + j.
      const double distance = fraction + kernel->half_taps - 1 - j;
      kernel->coefficients[static_cast<std::size_t>(row * taps + j)] =
          static_cast<float>(cutoff * WindowedSinc(std::abs(distance) * cutoff));
    }
  }
  return kernel;
}

}  // namespace

const PolyphaseKernel* SincResampler::KernelForStep(double step) {
  const double wanted = step > 1.0 ? kPassband / step : kPassband;
  // The widest kernel must fit in the padding.
  const double lowest = static_cast<double>(kZeroCrossings) / (kPadding - 6);
  const int widest_band = static_cast<int>(std::floor(kBandsPerOctave * std::log2(kPassband / lowest)));
  const int band =
      std::clamp(static_cast<int>(std::ceil(kBandsPerOctave * std::log2(kPassband / wanted) - 1e-9)), 0, widest_band);
  std::lock_guard lock(mutex_);
  auto& kernel = kernels_[band];
  if (!kernel) kernel = MakeKernel(kPassband * std::exp2(-static_cast<double>(band) / kBandsPerOctave));
  return kernel.get();
}

float SincResampler::ValueAt(const float* origin, double position, const PolyphaseKernel& kernel) {
  const double whole = std::floor(position);
  const double row_position = (position - whole) * kernel.phases;
  const auto row = static_cast<int>(row_position);
  const auto blend = static_cast<float>(row_position - row);
  const int taps = 2 * kernel.half_taps;
  const float* near_row = kernel.coefficients.data() + static_cast<std::size_t>(row * taps);
  const float* far_row = near_row + taps;
  const float* x = origin + (static_cast<long>(whole) - kernel.half_taps + 1);
  // Four sums side by side, so the loop does not wait on one addition chain.
  float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int j = 0; j < taps; j += 4) {
    for (int k = 0; k < 4; ++k) {
      const float weight = near_row[j + k] + blend * (far_row[j + k] - near_row[j + k]);
      sums[k] += weight * x[j + k];
    }
  }
  return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

std::vector<float> PadWave(const std::vector<float>& samples, bool looped) {
  const auto length = static_cast<long>(samples.size());
  std::vector<float> padded(samples.size() + 2 * SincResampler::kPadding, 0.0f);
  for (long i = -SincResampler::kPadding; i < length + SincResampler::kPadding; ++i) {
    float value = 0.0f;
    if (i >= 0 && i < length) {
      value = samples[static_cast<std::size_t>(i)];
    } else if (looped && length > 0) {
      value = samples[static_cast<std::size_t>(((i % length) + length) % length)];
    }
    padded[static_cast<std::size_t>(i + SincResampler::kPadding)] = value;
  }
  return padded;
}

}  // namespace kalvera

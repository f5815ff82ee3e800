/*
 * Measures rendered mixer output for tests. RenderMs pulls a span of samples from the mixer buffer
 * by buffer, and the other functions reduce a sample vector to levels in dB of full scale, a
 * median pitch from normalised autocorrelation, or a windowed magnitude spectrum. The spectrum's
 * methods look for peaks, levels and spurs in it. Every dB figure goes through Db, which maps a
 * zero magnitude to minus infinity, so silence compares below any level. The Spectrum methods read
 * only what SpectrumOf filled in: bin_hz and the first half of the FFT bins.
 */
#include "support/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"

namespace kalvera {

namespace {

// An in-place iterative radix-2 FFT, so a.size() must be a power of two. It first swaps the values
// into bit-reversed order: j holds the reversed index of i, so for n=8, i=1 gives j=4. It then
// merges butterflies of doubling length, using twiddle factors stepped by w_step.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> w_step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> u = a[start + k];
        const std::complex<double> v = a[start + k + length / 2] * w;
        a[start + k] = u + v;
        a[start + k + length / 2] = u - v;
        w *= w_step;
      }
    }
  }
}

double Db(double magnitude) {
  return magnitude > 0.0 ? 20.0 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<float> RenderMs(Mixer& mixer, double duration_ms, std::size_t buffer_frames) {
  const auto total = static_cast<std::size_t>(std::lround(duration_ms * kMixRateHz / 1000.0));
  std::vector<float> out(total);
  for (std::size_t at = 0; at < total; at += buffer_frames)
    mixer.Render(out.data() + at, std::min(buffer_frames, total - at));
  return out;
}

double RmsDb(const std::vector<float>& samples) {
  double sum = 0.0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  // An empty vector returns minus infinity instead of dividing by zero.
  return samples.empty() ? Db(0.0) : Db(std::sqrt(sum / static_cast<double>(samples.size())));
}

float PeakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double EnergyDb(const std::vector<float>& samples) {
  double sum = 0.0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  // The sum is not averaged, so appended silence leaves it unchanged. A zero sum gives minus
  // infinity.
  return sum > 0.0 ? 10.0 * std::log10(sum) : Db(0.0);
}

std::vector<float> VoicedPart(const std::vector<float>& samples, double rate_hz, double threshold_db) {
  // Each frame is 10 ms, for example 480 samples at 48000 Hz. A trailing partial frame is dropped.
  const auto frame = static_cast<std::size_t>(rate_hz / 100.0);
  std::vector<float> voiced;
  for (std::size_t at = 0; at + frame <= samples.size(); at += frame) {
    const std::vector<float> part(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                  samples.begin() + static_cast<std::ptrdiff_t>(at + frame));
    if (RmsDb(part) > threshold_db) voiced.insert(voiced.end(), part.begin(), part.end());
  }
  return voiced;
}

double MedianPitchHz(const std::vector<float>& samples, double rate_hz, double low_hz, double high_hz) {
  // Frames are 40 ms long and advance by half a frame. The lag range covers one period at high_hz
  // up to one at low_hz: at 48000 Hz with 80 to 400 Hz, that is lags 120 to 600. Each frame
  // therefore needs longest_lag more samples after it.
  const auto frame = static_cast<std::size_t>(rate_hz * 0.04);
  const auto shortest_lag = static_cast<std::size_t>(rate_hz / high_hz);
  const auto longest_lag = static_cast<std::size_t>(rate_hz / low_hz);
  std::vector<double> pitches;
  for (std::size_t at = 0; at + frame + longest_lag <= samples.size(); at += frame / 2) {
    const float* x = samples.data() + at;
    double energy = 0.0;
    for (std::size_t i = 0; i < frame; ++i) energy += static_cast<double>(x[i]) * x[i];
    if (energy / static_cast<double>(frame) < 1e-5) continue;  // quieter than -50 dB
    double best = 0.0;
    std::size_t best_lag = 0;
    for (std::size_t lag = shortest_lag; lag <= longest_lag; ++lag) {
      double product = 0.0;
      double shifted_energy = 0.0;
      for (std::size_t i = 0; i < frame; ++i) {
        product += static_cast<double>(x[i]) * x[i + lag];
        shifted_energy += static_cast<double>(x[i + lag]) * x[i + lag];
      }
      // Normalising by both energies keeps the correlation between -1 and 1. The tiny term avoids
      // dividing by zero when the shifted part is silent.
      const double correlation = product / std::sqrt(energy * shifted_energy + 1e-30);
      if (correlation > best) {
        best = correlation;
        best_lag = lag;
      }
    }
    if (best > 0.6) pitches.push_back(rate_hz / static_cast<double>(best_lag));  // a periodic, voiced frame
  }
  if (pitches.empty()) return 0.0;
  // nth_element places the middle value without a full sort; with an even count this takes the
  // upper of the two middle values.
  std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
  return pitches[pitches.size() / 2];
}

Spectrum SpectrumOf(const std::vector<float>& samples, double rate_hz) {
  // Zero-pads to the next power of two, for example 1000 samples to 1024, as Fft needs.
  std::size_t n = 1;
  while (n < samples.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  const double m = static_cast<double>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Dividing by m - 1 puts the first and last samples at 0 and 2π, where the window is near
    // zero.
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / (m - 1.0);
    const double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    a[i] = samples[i] * window;
  }
  Fft(a);
  Spectrum spectrum;
  // bin i stands for i * rate_hz / n. Only the first n/2 bins are kept, since the upper half
  // mirrors them for real input.
  spectrum.bin_hz = rate_hz / static_cast<double>(n);
  spectrum.magnitude.resize(n / 2);
  for (std::size_t i = 0; i < n / 2; ++i) spectrum.magnitude[i] = std::abs(a[i]);
  return spectrum;
}

double Spectrum::PeakHz(double low_hz, double high_hz) const {
  // low is at least bin 1 and high at most size - 2, so the neighbours best - 1 and best + 1 read
  // below always exist.
  const auto low = static_cast<std::size_t>(std::max(1.0, low_hz / bin_hz));
  const auto high = std::min(magnitude.size() - 2, static_cast<std::size_t>(high_hz / bin_hz));
  std::size_t best = low;
  for (std::size_t i = low; i <= high; ++i) {
    if (magnitude[i] > magnitude[best]) best = i;
  }
  const double left = Db(magnitude[best - 1]);
  const double centre = Db(magnitude[best]);
  const double right = Db(magnitude[best + 1]);
  const double denominator = left - 2.0 * centre + right;
  // The vertex of the parabola lies within half a bin of the best bin. Left -6, centre 0 and right
  // -10 dB give -0.5 × 4 / 16 = -0.125 bin, shifting the peak toward the left bin.
  const double offset = denominator != 0.0 ? 0.5 * (left - right) / denominator : 0.0;
  return (static_cast<double>(best) + offset) * bin_hz;
}

double Spectrum::LevelDbNear(double frequency_hz, double width_hz) const {
  double best = 0.0;
  for (std::size_t i = 0; i < magnitude.size(); ++i) {
    // best starts at zero, so with no bin within width_hz the result is minus infinity.
    if (std::abs(static_cast<double>(i) * bin_hz - frequency_hz) <= width_hz) best = std::max(best, magnitude[i]);
  }
  return Db(best);
}

double Spectrum::StrongestSpurDb(double fundamental_hz, double guard_hz) const {
  double best = 0.0;
  for (std::size_t i = 0; i < magnitude.size(); ++i) {
    const double f = static_cast<double>(i) * bin_hz;
    if (f <= guard_hz) continue;
    // std::round sends each bin to its nearest multiple. With a fundamental of 1000 Hz and a guard
    // of 50 Hz, 1030 Hz rounds to 1000 and is skipped, while 1500 Hz rounds to 2000, lies 500 Hz
    // away and counts.
    const double nearest_harmonic = std::round(f / fundamental_hz) * fundamental_hz;
    if (std::abs(f - nearest_harmonic) <= guard_hz) continue;
    best = std::max(best, magnitude[i]);
  }
  return Db(best);
}

}  // namespace kalvera

#pragma once
// Reads a wave at a fractional position through a Kaiser-windowed sinc. The
// cutoff follows the playback step: a wave played faster than the output rate
// loses the partials that would fold back (alias) into the audible band.
// The kernel is tabled per cutoff as a polyphase filter, so that reading a
// sample costs one short dot product.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kalvera {

// The filter for one cutoff: `phases` + 1 rows of `taps` coefficients; row r
// holds the weights for a position r / phases of the way between two samples.
struct PolyphaseKernel {
  double cutoff = 1.0;  // fraction of the wave's own Nyquist frequency
  int half_taps = 0;
  int phases = 0;
  std::vector<float> coefficients;
};

class SincResampler {
 public:
  // Half the kernel's width, in zero crossings of the sinc.
  static constexpr int kZeroCrossings = 10;
  // Samples kept before and after a padded wave, enough for the widest kernel.
  static constexpr int kPadding = 256;

  // The kernel for a step of `step` wave samples per output sample. Kernels
  // are made on first use and kept (never freed while a voice may use one);
  // any thread may call this.
  const PolyphaseKernel* KernelForStep(double step);

  // The band-limited value at `position` (in wave samples). `origin` points at
  // sample 0 of a wave padded by PadWave.
  static float ValueAt(const float* origin, double position, const PolyphaseKernel& kernel);

 private:
  std::mutex mutex_;
  std::map<int, std::unique_ptr<const PolyphaseKernel>> kernels_;  // by cutoff band
};

// The wave with kPadding samples on each side: a looped wave continues into
// them (so the kernel reads across the loop point), a wave played once is silent there.
std::vector<float> PadWave(const std::vector<float>& samples, bool looped);

}  // namespace kalvera

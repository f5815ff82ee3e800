#pragma once
// Measuring what the mixer rendered: levels, pitch and spurious partials.
#include <cstddef>
#include <vector>

namespace kalvera {

class Mixer;

// Renders duration_ms of the mixer in buffers of buffer_frames.
std::vector<float> RenderMs(Mixer& mixer, double duration_ms, std::size_t buffer_frames = 256);

double RmsDb(const std::vector<float>& samples);  // dB of full scale; -inf for silence
float PeakOf(const std::vector<float>& samples);
// The sum of the squared samples, in dB: silence added anywhere leaves it as it is.
double EnergyDb(const std::vector<float>& samples);

// Speech: the 10 ms frames louder than threshold_db (of full scale), joined.
std::vector<float> VoicedPart(const std::vector<float>& samples, double rate_hz, double threshold_db);
// The median fundamental frequency over the voiced 40 ms frames, from their
// autocorrelation between low_hz and high_hz; 0 when no frame is voiced.
double MedianPitchHz(const std::vector<float>& samples, double rate_hz, double low_hz, double high_hz);

// The magnitude spectrum (Blackman-Harris window, zero-padded to a power of two).
struct Spectrum {
  std::vector<double> magnitude;
  double bin_hz = 0.0;
  // The frequency of the strongest peak between low_hz and high_hz, refined
  // between bins (parabola through the log magnitudes).
  double PeakHz(double low_hz, double high_hz) const;
  // The strongest magnitude within width_hz of frequency_hz, in dB.
  double LevelDbNear(double frequency_hz, double width_hz) const;
  // The strongest magnitude, in dB, that lies farther than guard_hz from every
  // multiple of fundamental_hz (and above guard_hz): aliasing and other spurs.
  double StrongestSpurDb(double fundamental_hz, double guard_hz) const;
};
Spectrum SpectrumOf(const std::vector<float>& samples, double rate_hz);

}  // namespace kalvera

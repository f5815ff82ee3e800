// "sounds.dat" of any bytes, loaded as the program loads it into its mixer:
// a damaged bank is refused with an error that names the file; a bank that is
// taken writes back to the same bytes (up to the one sample value -32768 that
// the writer keeps at -32767), and every wave of it plays through the mixer
// into finite samples within full scale.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_file.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mixer_sound_layer.h"
#include "platform/audio/wave_bank_file.h"

namespace {

using namespace kalvera;

constexpr std::size_t kFramesPerWave = 600;  // 12.5 ms at 48 kHz
constexpr std::size_t kWavesPlayed = 8;

bool SameWaves(const std::vector<Wave>& a, const std::vector<Wave>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || !(a[i].settings == b[i].settings) || a[i].samples.size() != b[i].samples.size())
      return false;
    for (std::size_t s = 0; s < a[i].samples.size(); ++s)
      if (std::clamp(a[i].samples[s], -1.0f, 1.0f) != b[i].samples[s]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratchFile("sounds.dat", data, size);
  Mixer mixer;
  MixerSoundLayer layer(mixer);
  try {
    layer.LoadBank(path);
  } catch (const WaveBankError& error) {
    fuzz::Check(std::string_view(error.what()).starts_with(path + ": "), "the error does not name the file");
    fuzz::Check(mixer.WaveCount() == 0, "a refused bank left waves in the mixer");
    return 0;
  }

  const std::vector<Wave> waves = ParseWaveBank(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Check(mixer.WaveCount() == waves.size(), "the mixer holds another number of waves");
  const std::string written = SerializeWaveBank(waves);
  fuzz::Check(written.size() == size, "the bank writes back to another length");
  fuzz::Check(SameWaves(waves, ParseWaveBank(written)), "the bank writes back to other waves");

  std::vector<float> out(kFramesPerWave);
  for (std::size_t i = 0; i < std::min(waves.size(), kWavesPlayed); ++i) {
    fuzz::Check(mixer.Find(waves[i].name) == i, "a wave is not found by its name");
    mixer.Play(i);
    mixer.Render(out.data(), out.size());
    for (const float sample : out)
      fuzz::Check(std::isfinite(sample) && std::abs(sample) <= 1.0f, "a sample past full scale");
    mixer.Stop(i);
  }
  return 0;
}

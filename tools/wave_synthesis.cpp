/*
 * Turns parsed recipes into waves: SynthesizeWaves hands each recipe to the maker for its kind,
 * which checks keys and ranges through Values, computes the samples, scales them to the recipe's
 * peak and appends the result. Waves keep the recipes' order. A name made twice anywhere, say by a
 * set voice and a tone, is refused only after every recipe is made.
 */
#include "tools/wave_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>

namespace kalvera {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Holds a reference to the recipe, so it must not outlive it; the constructor refuses any key
// outside the allowed set.
class Values {
 public:
  Values(const WaveRecipe& recipe, std::set<std::string> allowed) : recipe_(recipe) {
    for (const auto& [key, value] : recipe.values) {
      if (allowed.count(key) == 0) Fail("unknown key " + key);
    }
  }
  // A NaN fallback marks the key as required, and the negated range test also refuses a NaN value.
  // Example: pitch_hz=5 against 20 .. 20000 fails with 'must lie in'.
  double One(const std::string& key, double fallback, double lowest, double highest) const {
    const auto found = recipe_.values.find(key);
    if (found == recipe_.values.end()) {
      if (std::isnan(fallback)) Fail(key + " is missing");
      return fallback;
    }
    if (found->second.size() != 1) Fail(key + " takes one value");
    const double value = found->second.front();
    if (!(value >= lowest && value <= highest))
      Fail(key + " must lie in " + std::to_string(lowest) + " .. " + std::to_string(highest));
    return value;
  }
  double Required(const std::string& key, double lowest, double highest) const {
    return One(key, std::nan(""), lowest, highest);
  }
  std::vector<double> List(const std::string& key, std::vector<double> fallback) const {
    const auto found = recipe_.values.find(key);
    return found == recipe_.values.end() ? fallback : found->second;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw RecipeError("line " + std::to_string(recipe_.line) + " (" + recipe_.name + "): " + what);
  }

 private:
  const WaveRecipe& recipe_;
};

// Scales every sample so the largest magnitude equals peak: a highest of 1.5 with peak 0.2 gives
// scale 0.1333. An all-zero wave cannot be scaled and is refused.
void NormalizePeak(std::vector<float>& samples, double peak, const Values& values) {
  float highest = 0.0f;
  for (const float s : samples) highest = std::max(highest, std::abs(s));
  if (highest == 0.0f) values.Fail("the wave is silent");
  const auto scale = static_cast<float>(peak / highest);
  for (float& s : samples) s *= scale;
}

// Sum of sine partials (sine phase, so every wave starts at zero: no click).
double Partials(const std::vector<double>& amplitudes, double phase_cycles) {
  double sum = 0.0;
  // amplitudes[0] is the fundamental and amplitudes[k] partial k + 1; the phase is in cycles, so
  // 1.0 is one full period.
  for (std::size_t k = 0; k < amplitudes.size(); ++k)
    sum += amplitudes[k] * std::sin(kTwoPi * static_cast<double>(k + 1) * phase_cycles);
  return sum;
}

// A raised-cosine fade over n samples: 0 at i = 0, 1 at i = n.
double Fade(double i, double n) { return n <= 0.0 || i >= n ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * i / n); }

// Rounded to the nearest sample: at 48000 Hz, 180 ms is 8640 samples, and 0.3 ms is 14.4, rounded
// to 14.
std::size_t SamplesOf(double ms) { return static_cast<std::size_t>(std::lround(ms * kOneShotRateHz / 1000.0)); }

std::int32_t Volume(const Values& values) {
  return static_cast<std::int32_t>(values.One("volume_cdb", 0, kSilentVolumeCdb, 0));
}

void MakeSet(const WaveRecipe& recipe, std::vector<Wave>& out) {
  const Values values(recipe, {"harmonics", "peak", "volume_cdb", "voices"});
  if (recipe.name.size() != 1 || recipe.name[0] < '0' || recipe.name[0] > '9')
    values.Fail("a set is named by one digit");
  const std::vector<double> harmonics = values.List("harmonics", {});
  // Partials above half the cycle cannot be held in 64 samples.
  if (harmonics.empty() || harmonics.size() > kCycleSamples / 2) values.Fail("harmonics takes 1 to 32 amplitudes");
  std::vector<float> cycle(kCycleSamples);
  for (int i = 0; i < kCycleSamples; ++i)
    cycle[static_cast<std::size_t>(i)] =
        static_cast<float>(Partials(harmonics, static_cast<double>(i) / kCycleSamples));
  NormalizePeak(cycle, values.One("peak", 0.25, 0.01, 1.0), values);
  // The cycle is computed once and copied into each voice; voices defaults to kSetVoices and may
  // be 1 to 9.
  const int voices = static_cast<int>(values.One("voices", kSetVoices, 1, 9));
  for (int v = 1; v <= voices; ++v) {
    Wave wave;
    wave.name = "snd" + std::to_string(v) + recipe.name;
    // kCycleSamples samples per cycle at 440 * kCycleSamples samples a second play one cycle every
    // 1/440 s, a 440 Hz pitch.
    wave.settings = {true, 440 * kCycleSamples, Volume(values)};
    wave.samples = cycle;
    out.push_back(std::move(wave));
  }
}

void MakeTone(const WaveRecipe& recipe, std::vector<Wave>& out) {
  const Values values(recipe, {"pitch_hz", "length_ms", "attack_ms", "release_ms", "harmonics", "peak", "volume_cdb"});
  const double pitch_hz = values.Required("pitch_hz", 20, 20000);
  const std::size_t length = SamplesOf(values.Required("length_ms", 1, 10000));
  const double attack = static_cast<double>(SamplesOf(values.One("attack_ms", 5, 0, 1000)));
  const double release = static_cast<double>(SamplesOf(values.One("release_ms", 20, 0, 1000)));
  const std::vector<double> harmonics = values.List("harmonics", {1.0});
  // The top partial is pitch_hz times the number of amplitudes: 9000 Hz with three gives 27000,
  // not below 24000 at a 48000 Hz rate.
  if (pitch_hz * static_cast<double>(harmonics.size()) >= kOneShotRateHz / 2.0)
    values.Fail("the highest harmonic lies above half the sample rate");
  Wave wave;
  wave.name = recipe.name;
  wave.settings = {false, kOneShotRateHz, Volume(values)};
  wave.samples.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i);
    // Fades in over attack samples from the start and, measured back from the end, out over
    // release samples; the defaults give 240 and 960 samples at 48000 Hz.
    const double envelope = Fade(t, attack) * Fade(static_cast<double>(length) - t, release);
    wave.samples[i] = static_cast<float>(envelope * Partials(harmonics, pitch_hz * t / kOneShotRateHz));
  }
  NormalizePeak(wave.samples, values.One("peak", 0.35, 0.01, 1.0), values);
  out.push_back(std::move(wave));
}

// Noise that is the same on every build: a small linear congruential generator
// seeded from the wave's name.
class Noise {
 public:
  explicit Noise(const std::string& name) {
    // Mixes each byte of the name into the seed by xor and multiply, so the same name always
    // starts the same sequence.
    for (const char c : name) state_ = (state_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits over 2^52 give [0, 2), and subtracting 1 gives [-1, 1).
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t state_ = 14695981039346656037ull;
};

void MakeClick(const WaveRecipe& recipe, std::vector<Wave>& out) {
  const Values values(recipe, {"pitch_hz", "length_ms", "decay_ms", "noise", "attack_ms", "peak", "volume_cdb"});
  const double pitch_hz = values.Required("pitch_hz", 20, 20000);
  const std::size_t length = SamplesOf(values.Required("length_ms", 1, 1000));
  const double decay = static_cast<double>(SamplesOf(values.Required("decay_ms", 0.05, 1000)));
  const double noise = values.One("noise", 0, 0, 1);
  const double attack = static_cast<double>(SamplesOf(values.One("attack_ms", 0.3, 0, 100)));
  const double release = static_cast<double>(SamplesOf(1.0));
  // A fresh generator per click, drawn once per sample in order, so the noise depends only on the
  // name and the length.
  Noise source(recipe.name);
  Wave wave;
  wave.name = recipe.name;
  wave.settings = {false, kOneShotRateHz, Volume(values)};
  wave.samples.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i);
    // After decay samples the exponential has fallen to 1/e; the fixed 1 ms release fades the last
    // samples out.
    const double envelope = Fade(t, attack) * std::exp(-t / decay) * Fade(static_cast<double>(length) - t, release);
    const double tone = std::sin(kTwoPi * pitch_hz * t / kOneShotRateHz);
    // noise 0 gives a pure sine and 1 pure noise; 0.35 mixes 0.65 sine with 0.35 noise.
    wave.samples[i] = static_cast<float>(envelope * ((1.0 - noise) * tone + noise * source.Next()));
  }
  NormalizePeak(wave.samples, values.One("peak", 0.5, 0.01, 1.0), values);
  out.push_back(std::move(wave));
}

}  // namespace

std::vector<Wave> SynthesizeWaves(const std::vector<WaveRecipe>& recipes) {
  std::vector<Wave> waves;
  for (const WaveRecipe& recipe : recipes) {
    switch (recipe.kind) {
      case RecipeKind::kSet:
        MakeSet(recipe, waves);
        break;
      case RecipeKind::kTone:
        MakeTone(recipe, waves);
        break;
      case RecipeKind::kClick:
        MakeClick(recipe, waves);
        break;
    }
  }
  // Checked across all waves at once, so this message names no line.
  std::set<std::string> names;
  for (const Wave& wave : waves) {
    if (!names.insert(wave.name).second) throw RecipeError("the wave " + wave.name + " is made twice");
  }
  return waves;
}

}  // namespace kalvera

// What the built wave bank holds and how its waves sound.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "support/audio_analysis.h"
#include "support/built_wave_bank.h"

namespace kalvera {
namespace {

std::map<std::string, Wave> ByName() {
  std::map<std::string, Wave> waves;
  for (Wave& wave : BuiltWaveBank()) waves[wave.name] = std::move(wave);
  return waves;
}

// The amplitudes of the harmonics 1..32 of a one-cycle wave, relative to the first.
std::vector<double> Harmonics(const std::vector<float>& cycle) {
  std::vector<double> amplitudes;
  const auto n = static_cast<double>(cycle.size());
  for (int k = 1; k <= static_cast<int>(cycle.size()) / 2; ++k) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      re += cycle[i] * std::cos(2.0 * std::numbers::pi * k * static_cast<double>(i) / n);
      im += cycle[i] * std::sin(2.0 * std::numbers::pi * k * static_cast<double>(i) / n);
    }
    amplitudes.push_back(std::hypot(re, im));
  }
  for (std::size_t k = amplitudes.size(); k-- > 0;) amplitudes[k] /= amplitudes[0];
  return amplitudes;
}

TEST(BuiltWaveBank, HoldsEveryWaveTheMachineNames) {
  const auto waves = ByName();
  ASSERT_TRUE(waves.count("beep"));
  EXPECT_FALSE(waves.at("beep").settings.looped);
  for (int n = 1; n <= 20; ++n) {
    const std::string name = "click" + std::to_string(n);
    ASSERT_TRUE(waves.count(name)) << name;
    EXPECT_FALSE(waves.at(name).settings.looped) << name;
  }
  for (int voice = 1; voice <= 8; ++voice) {
    for (int set = 0; set <= 9; ++set) {
      const std::string name = "snd" + std::to_string(voice) + std::to_string(set);
      ASSERT_TRUE(waves.count(name)) << name;
      EXPECT_TRUE(waves.at(name).settings.looped) << name;
      EXPECT_EQ(waves.at(name).samples.size(), 64u) << name;
      // Four voices at once never clip.
      EXPECT_LE(PeakOf(waves.at(name).samples), 0.25f + 1e-4f) << name;
    }
  }
}

TEST(BuiltWaveBank, EachSetHasItsOwnTimbre) {
  const auto waves = ByName();
  std::vector<std::vector<double>> sets;
  for (int set = 0; set <= 9; ++set) sets.push_back(Harmonics(waves.at("snd1" + std::to_string(set)).samples));
  const auto above = [](const std::vector<double>& h, std::size_t from) {
    double sum = 0.0;
    for (std::size_t k = from; k < h.size(); ++k) sum += h[k] * h[k];
    return std::sqrt(sum);
  };
  EXPECT_LT(above(sets[1], 1), 0.05);  // set 1: near a sine
  EXPECT_LT(above(sets[5], 1), 0.2);   // set 5: soft
  EXPECT_GT(above(sets[3], 1), 1.0);   // set 3: bright, strong upper partials
  EXPECT_GT(above(sets[3], 4), 0.4);
  // No partial past the 10th: at 2000 Hz every one stays under 20 kHz.
  for (int set = 0; set <= 9; ++set) EXPECT_LT(above(sets[set], 10), 1e-3) << set;
  for (int a = 0; a <= 9; ++a) {
    for (int b = a + 1; b <= 9; ++b) {
      double distance = 0.0;
      for (std::size_t k = 0; k < sets[a].size(); ++k) distance += std::pow(sets[a][k] - sets[b][k], 2);
      EXPECT_GT(std::sqrt(distance), 0.1) << "sets " << a << " and " << b << " sound alike";
    }
  }
  // The voices of one set share its wave.
  for (int voice = 2; voice <= 8; ++voice)
    EXPECT_EQ(waves.at("snd" + std::to_string(voice) + "3").samples, waves.at("snd13").samples);
}

TEST(BuiltWaveBank, ClicksAreShortAndClick16IsALowBump) {
  const auto waves = ByName();
  for (int n = 1; n <= 20; ++n) {
    const Wave& click = waves.at("click" + std::to_string(n));
    EXPECT_LE(click.samples.size(), 48000u * 50 / 1000) << n;  // at most 50 ms
    EXPECT_NEAR(click.samples.back(), 0.0f, 1e-3f) << n;       // fades to nothing: no click at its end
  }
  const Wave& bump = waves.at("click16");
  const Spectrum spectrum = SpectrumOf(bump.samples, bump.settings.rate_hz);
  EXPECT_LT(spectrum.PeakHz(20, 20000), 200.0);
  for (int a = 1; a <= 20; ++a) {
    for (int b = a + 1; b <= 20; ++b)
      EXPECT_NE(waves.at("click" + std::to_string(a)).samples, waves.at("click" + std::to_string(b)).samples);
  }
}

}  // namespace
}  // namespace kalvera

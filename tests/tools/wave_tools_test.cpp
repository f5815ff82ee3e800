/*
 * Checks the recipe parser's output and its line-numbered errors, then the synthesizer's set, tone
 * and click waves: counts, names, lengths, peaks, harmonic content, repeatability and the recipes
 * it refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tools/wave_recipe.h"
#include "tools/wave_synthesis.h"

namespace kalvera {
namespace {

TEST(WaveRecipes, LinesKindsNamesAndValues) {
  const auto recipes = ParseRecipes(
      "# a comment\n"
      "\n"
      "set 3 harmonics=1,0.5 peak=0.2   # bright\n"
      "click click16 pitch_hz=90 length_ms=25 decay_ms=7\n");
  ASSERT_EQ(recipes.size(), 2u);
  EXPECT_EQ(recipes[0].kind, RecipeKind::kSet);
  EXPECT_EQ(recipes[0].name, "3");
  EXPECT_EQ(recipes[0].line, 3);
  EXPECT_EQ(recipes[0].values.at("harmonics"), (std::vector<double>{1, 0.5}));
  EXPECT_EQ(recipes[1].kind, RecipeKind::kClick);
  EXPECT_EQ(recipes[1].values.at("decay_ms"), std::vector<double>{7});
}

TEST(WaveRecipes, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"\nwhistle x pitch_hz=1\n", "line 2: unknown kind 'whistle'"},
      {"tone\n", "line 1: the tone has no name"},
      {"tone beep pitch_hz\n", "line 1: 'pitch_hz' is not key=value"},
      {"tone beep pitch_hz=fast\n", "line 1: pitch_hz: 'fast' is not a number"},
      {"tone beep pitch_hz=1,,2\n", "line 1: pitch_hz: '' is not a number"},
      {"tone beep pitch_hz=1 pitch_hz=2\n", "line 1: pitch_hz is given twice"},
  };
  for (const Case& c : cases) {
    try {
      ParseRecipes(c.text);
      // Reached only when ParseRecipes did not throw.
      ADD_FAILURE() << c.text;
    } catch (const RecipeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Without a voices key the set makes eight waves, snd17 through snd87, each a copy of the same
// 64-sample cycle.
TEST(WaveSynthesis, ASetIsOneCycleOfItsHarmonicsForEveryVoice) {
  const auto waves = SynthesizeWaves(ParseRecipes("set 7 harmonics=1,0,0.5 peak=0.2\n"));
  ASSERT_EQ(waves.size(), 8u);
  EXPECT_EQ(waves.front().name, "snd17");
  EXPECT_EQ(waves.back().name, "snd87");
  const Wave& wave = waves.front();
  EXPECT_TRUE(wave.settings.looped);
  ASSERT_EQ(wave.samples.size(), 64u);
  float peak = 0.0f;
  for (const float s : wave.samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.2f, 1e-6f);
  EXPECT_EQ(wave.samples[0], 0.0f);  // starts at zero: no click when it starts
  // Harmonic 3 at half the amplitude of the first, harmonic 2 absent.
  const auto amplitude = [&wave](int k) {
    double re = 0.0;
    double im = 0.0;
    for (int i = 0; i < 64; ++i) {
      re += wave.samples[static_cast<std::size_t>(i)] * std::cos(2 * std::numbers::pi * k * i / 64.0);
      im += wave.samples[static_cast<std::size_t>(i)] * std::sin(2 * std::numbers::pi * k * i / 64.0);
    }
    return std::hypot(re, im);
  };
  // harmonics=1,0,0.5 gives amplitude 1 to the fundamental, 0 to the second harmonic and 0.5 to
  // the third.
  EXPECT_NEAR(amplitude(3) / amplitude(1), 0.5, 1e-4);
  EXPECT_LT(amplitude(2) / amplitude(1), 1e-5);
}

TEST(WaveSynthesis, OneShotsHaveTheirLengthAndAreTheSameOnEveryBuild) {
  const char* text =
      "tone beep pitch_hz=880 length_ms=180 volume_cdb=-300\n"
      "click click1 pitch_hz=3200 length_ms=8 decay_ms=1.2 noise=0.35\n";
  const auto waves = SynthesizeWaves(ParseRecipes(text));
  ASSERT_EQ(waves.size(), 2u);
  // 180 ms at 48000 Hz is 8640 samples.
  EXPECT_EQ(waves[0].samples.size(), 48000u * 180 / 1000);
  EXPECT_EQ(waves[0].settings, (WaveSettings{false, 48000, -300}));
  EXPECT_EQ(waves[1].samples.size(), 48000u * 8 / 1000);
  // The click's noise is seeded from its name, so a second synthesis gives identical samples.
  EXPECT_EQ(SynthesizeWaves(ParseRecipes(text))[1].samples, waves[1].samples);
}

TEST(WaveSynthesis, RecipesThatCannotBeMadeAreRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 'set 1 peak=0.2' has no harmonics, so the list falls back to empty; 9000 Hz with three
  // harmonics reaches 27000 Hz, not below 24000.
  const Case cases[] = {
      {"set 12 harmonics=1\n", "a set is named by one digit"},
      {"set 1 harmonics=0\n", "the wave is silent"},
      {"set 1 peak=0.2\n", "harmonics takes 1 to 32 amplitudes"},
      {"set 1 harmonics=1 colour=2\n", "unknown key colour"},
      {"tone beep length_ms=10\n", "pitch_hz is missing"},
      {"tone beep pitch_hz=5 length_ms=10\n", "pitch_hz must lie in"},
      {"tone beep pitch_hz=9000 length_ms=10 harmonics=1,1,1\n", "above half the sample rate"},
      {"click c pitch_hz=100 length_ms=10 decay_ms=1 noise=2\n", "noise must lie in"},
      {"tone a pitch_hz=100 length_ms=10\ntone a pitch_hz=200 length_ms=10\n", "the wave a is made twice"},
  };
  for (const Case& c : cases) {
    try {
      SynthesizeWaves(ParseRecipes(c.text));
      ADD_FAILURE() << c.text;
    } catch (const RecipeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace kalvera

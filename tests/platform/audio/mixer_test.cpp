/*
 * Tests the Mixer offline: the fixture loads the built bank, and tests render set durations with
 * RenderMs, then measure pitch, level and spurs with the analysis helpers. Waves are addressed by
 * the index Find returns. Apply sets a wave's looped flag, rate and volume in centibels, Play
 * starts it, and Stop or StopAll silences it. Further tests cover the listener woken on play,
 * streams added to the mix, and streams coming and going while another thread renders.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "support/audio_analysis.h"
#include "support/built_wave_bank.h"

namespace kalvera {
namespace {

// A mixer holding the bank the build made, rendered offline.
class MixerTest : public testing::Test {
 protected:
  void SetUp() override { mixer_.SetWaves(BuiltWaveBank()); }
  // EXPECT rather than ASSERT because this returns a value; a missing name records a failure and
  // yields index 0, so the test goes on.
  std::size_t Wave(const std::string& name) {
    const auto wave = mixer_.Find(name);
    EXPECT_TRUE(wave.has_value()) << name;
    return wave.value_or(0);
  }
  // Plays a bank voice as SOUND does: looped at f x 64 samples per second.
  std::size_t PlayTone(const std::string& name, int frequency_hz, std::int32_t volume_cdb = 0) {
    const std::size_t wave = Wave(name);
    // The rate is samples per second; at 440 Hz it is 28160, so a 64-sample cycle repeats 440
    // times a second.
    mixer_.Apply(wave, {true, frequency_hz * 64, volume_cdb});
    mixer_.Play(wave);
    return wave;
  }
  Mixer mixer_;
};

TEST_F(MixerTest, ATonePlaysAtItsRateOverSixtyFourWithin0Point5Percent) {
  for (const int frequency_hz : {263, 524, 1000, 2000}) {
    SCOPED_TRACE(frequency_hz);
    const std::size_t wave = PlayTone("snd13", frequency_hz);
    const Spectrum spectrum = SpectrumOf(RenderMs(mixer_, 1000), kMixRateHz);
    // The peak is searched within 20 percent of the tone, so 1000 Hz is searched from 800 to 1200
    // Hz with a tolerance of 5 Hz.
    const double measured_hz = spectrum.PeakHz(frequency_hz * 0.8, frequency_hz * 1.2);
    EXPECT_NEAR(measured_hz, frequency_hz, frequency_hz * 0.005);
    // The strongest partial of the whole band is the fundamental.
    EXPECT_NEAR(spectrum.PeakHz(20, 24000), frequency_hz, frequency_hz * 0.005);
    mixer_.Stop(wave);
  }
}

TEST_F(MixerTest, TheHighestToneOfEverySetKeepsItsAliasesFarBelowIt) {
  constexpr int kHighestHz = 2000;
  for (int set = 0; set <= 9; ++set) {
    SCOPED_TRACE(set);
    const std::size_t wave = PlayTone("snd1" + std::to_string(set), kHighestHz);
    const Spectrum spectrum = SpectrumOf(RenderMs(mixer_, 500), kMixRateHz);
    // The tone's level is read within 20 Hz of 2000 Hz; every spur outside 30 Hz of it must be
    // more than 60 dB below that level.
    const double tone_db = spectrum.LevelDbNear(kHighestHz, 20);
    EXPECT_LT(spectrum.StrongestSpurDb(kHighestHz, 30) - tone_db, -60.0);
    mixer_.Stop(wave);
  }
}

TEST_F(MixerTest, VolumeIsAttenuationInHundredthsOfADecibel) {
  // Each PlayTone re-applies and restarts the same wave snd11, so exactly one voice sounds while
  // each level is measured.
  PlayTone("snd11", 1000, 0);
  const double full_db = RmsDb(RenderMs(mixer_, 200));
  struct Case {
    std::int32_t volume_cdb;
    double quieter_db;
  };
  // One hundredth of a decibel per unit, so -500 cB must measure 5 dB below full level.
  const Case cases[] = {{-500, 5}, {-2000, 20}, {-6000, 60}};
  for (const Case& c : cases) {
    PlayTone("snd11", 1000, c.volume_cdb);
    EXPECT_NEAR(full_db - RmsDb(RenderMs(mixer_, 200)), c.quieter_db, 0.05) << c.volume_cdb;
  }
  // -10000 cB is 100 dB down, and the test asks for samples that are exactly zero, not just quiet.
  PlayTone("snd11", 1000, -10000);
  EXPECT_EQ(PeakOf(RenderMs(mixer_, 200)), 0.0f);
}

TEST_F(MixerTest, AStoppedVoiceIsSilentFromTheNextBufferOn) {
  const std::size_t wave = PlayTone("snd13", 440);
  EXPECT_GT(PeakOf(RenderMs(mixer_, 20)), 0.1f);
  mixer_.Stop(wave);
  EXPECT_FALSE(mixer_.IsSounding(wave));
  EXPECT_EQ(PeakOf(RenderMs(mixer_, 20)), 0.0f);
}

// Counts what the mixer tells its output.
class CountingListener final : public MixerListener {
 public:
  void Wake() override { ++wakes; }
  void DropQueued() override { ++drops; }
  int wakes = 0;
  int drops = 0;
};

// Render returns whether anything is left to play. Only Play wakes the listener, and DropQueued is
// passed on to it. After SetListener(nullptr) neither call reaches the old listener.
TEST_F(MixerTest, RenderSaysWhetherAnythingIsLeftAndAPlayWakesTheOutput) {
  CountingListener listener;
  mixer_.SetListener(&listener);
  std::vector<float> buffer(256);
  EXPECT_FALSE(mixer_.Render(buffer.data(), buffer.size()));
  const std::size_t click = Wave("click16");
  mixer_.Play(click);
  EXPECT_EQ(listener.wakes, 1);
  EXPECT_TRUE(mixer_.Render(buffer.data(), buffer.size()));
  // The 5 ms beyond the click's length makes sure its last samples have been rendered.
  RenderMs(mixer_, mixer_.LengthMs(click) + 5);  // played to its end
  EXPECT_FALSE(mixer_.Render(buffer.data(), buffer.size()));
  PlayTone("snd13", 440);  // looped: never done on its own
  EXPECT_EQ(listener.wakes, 2);
  RenderMs(mixer_, 100);
  EXPECT_TRUE(mixer_.Render(buffer.data(), buffer.size()));
  mixer_.StopAll();
  EXPECT_FALSE(mixer_.Render(buffer.data(), buffer.size()));
  mixer_.DropQueued();
  EXPECT_EQ(listener.drops, 1);
  mixer_.SetListener(nullptr);
  mixer_.Play(click);
  mixer_.DropQueued();
  EXPECT_EQ(listener.wakes, 2);
  EXPECT_EQ(listener.drops, 1);
}

// At 2 ms short of its length the click still sounds; 4 ms later it is over. Play then starts it
// from the beginning again.
TEST_F(MixerTest, AWavePlayedOnceEndsAfterItsLengthAndPlayingAgainRestartsIt) {
  const std::size_t wave = Wave("click16");
  const WaveSettings stored = mixer_.Settings(wave);
  EXPECT_FALSE(stored.looped);
  const double length_ms = mixer_.LengthMs(wave);
  mixer_.Play(wave);
  std::vector<float> sound = RenderMs(mixer_, length_ms - 2);
  EXPECT_TRUE(mixer_.IsSounding(wave));
  EXPECT_GT(PeakOf(sound), 0.1f);
  RenderMs(mixer_, 4);
  EXPECT_FALSE(mixer_.IsSounding(wave));
  EXPECT_EQ(PeakOf(RenderMs(mixer_, 10)), 0.0f);
  mixer_.Play(wave);
  EXPECT_TRUE(mixer_.IsSounding(wave));
  // Twice the rate: half the length.
  mixer_.Apply(wave, {false, stored.rate_hz * 2, 0});
  // Length scales inversely with rate, so doubling the rate halves it exactly.
  EXPECT_NEAR(mixer_.LengthMs(wave), length_ms / 2, 1e-9);
}

TEST_F(MixerTest, AChangeAppliesToAWaveWhileItSounds) {
  const std::size_t wave = PlayTone("snd11", 500);
  RenderMs(mixer_, 50);
  mixer_.Apply(wave, {true, 800 * 64, 0});
  EXPECT_NEAR(SpectrumOf(RenderMs(mixer_, 500), kMixRateHz).PeakHz(300, 1200), 800, 4);
}

// Eight voices of set 3 at 100 to 800 Hz. The sum must stay within full scale yet peak above 0.5,
// so it is not quieted far below what the voices give.
TEST_F(MixerTest, ChordsSumAndTheOutputNeverLeavesFullScale) {
  for (int v = 1; v <= 8; ++v) PlayTone("snd" + std::to_string(v) + "3", 100 * v);
  const std::vector<float> chord = RenderMs(mixer_, 200);
  EXPECT_LE(PeakOf(chord), 1.0f);
  EXPECT_GT(PeakOf(chord), 0.5f);
}

// Loading a bank, even the same one, stops whatever sounds. An empty bank is accepted and leaves
// no names to find.
TEST_F(MixerTest, ReplacingTheBankStopsEverything) {
  const std::size_t wave = PlayTone("snd13", 440);
  mixer_.SetWaves(BuiltWaveBank());
  EXPECT_FALSE(mixer_.IsSounding(wave));
  EXPECT_EQ(PeakOf(RenderMs(mixer_, 10)), 0.0f);
  mixer_.SetWaves({});
  EXPECT_EQ(mixer_.WaveCount(), 0u);
  EXPECT_FALSE(mixer_.Find("snd13").has_value());
}

// A stream that adds a constant and counts its calls.
class ConstantSource final : public AudioSource {
 public:
  explicit ConstantSource(float value) : value_(value) {}
  void MixInto(float* out, std::size_t frame_count) override {
    ++calls;
    for (std::size_t i = 0; i < frame_count; ++i) out[i] += value_;
  }
  bool HasQueued() const override { return true; }  // it never runs dry
  std::atomic<int> calls{0};

 private:
  float value_;
};

// Adding a stream twice still mixes it once: one 1 ms render calls it once and gives 0.25 + 0.5 =
// 0.75.
TEST_F(MixerTest, StreamsAreMixedInUntilTheyAreRemoved) {
  ConstantSource speech(0.25f);
  ConstantSource other(0.5f);
  mixer_.AddStream(&speech);
  mixer_.AddStream(&speech);  // once only
  mixer_.AddStream(&other);
  std::vector<float> out = RenderMs(mixer_, 1, 48);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_EQ(speech.calls, 1);
  mixer_.RemoveStream(&other);
  out = RenderMs(mixer_, 1, 48);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  mixer_.RemoveStream(&speech);
  // After removal the call count must not move, showing the stream is no longer called.
  const int calls = speech.calls;
  out = RenderMs(mixer_, 1, 48);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_EQ(speech.calls, calls);
}

// Each source is destroyed right after RemoveStream while the other thread keeps rendering. The
// 200 rounds with yields give that thread many chances to be mid-render at the moment of removal.
// The looped tone must survive all of it.
TEST_F(MixerTest, StreamsComeAndGoWhileTheAudioThreadRenders) {
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<float> buffer(256);
    while (running) mixer_.Render(buffer.data(), buffer.size());
  });
  PlayTone("snd13", 440);
  for (int round = 0; round < 200; ++round) {
    auto source = std::make_unique<ConstantSource>(0.1f);
    mixer_.AddStream(source.get());
    std::this_thread::yield();
    mixer_.RemoveStream(source.get());
    // Freed at once: after RemoveStream the audio thread never calls it again.
  }
  running = false;
  audio.join();
  EXPECT_TRUE(mixer_.IsSounding(Wave("snd13")));
}

}  // namespace
}  // namespace kalvera

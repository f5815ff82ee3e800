/*
 * Tests the sound layer that drives a Mixer: playing, waiting for a wave to end, stopping, and the
 * error for a name the bank lacks, plus the recording layer's transcript and events. The fixture
 * installs a counting message pump and a sleeper hook. Each sleep a wait takes is recorded and,
 * while the device counts as running, renders that many milliseconds of the mixer offline. A wave
 * can therefore finish with no audio thread. TearDown puts the previous pump back.
 */
#include "platform/audio/mixer_sound_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/recording_sound_layer.h"
#include "platform/message_pump.h"
#include "platform/sleep.h"
#include "support/audio_analysis.h"
#include "support/built_wave_bank.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

// Counts the message passes, to show that a wait for a wave processes none.
class CountingPump final : public MessagePump {
 public:
  // Either kind of pass counts, so a wait that touches messages in any way leaves a nonzero total.
  void ProcessPending() override { ++passes; }
  void WaitForEvent() override { ++passes; }
  int passes = 0;
};

// Each sleep of the wait moves the offline mixer on by as long, as the device would.
class MixerSoundLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    layer_.LoadBank(BuiltWaveBankPath());
    previous_pump_ = InstallPump(&pump_);
  }
  void TearDown() override { InstallPump(previous_pump_); }
  Mixer mixer_;
  MixerSoundLayer layer_{mixer_};
  CountingPump pump_;
  MessagePump* previous_pump_ = nullptr;
  std::vector<int> sleeps_;
  // A test clears this to stand for a stalled device: sleeps are still recorded but the mixer
  // stops advancing, so only the wait's own limit can end it.
  bool device_running_ = true;
  // Declared after mixer_ and sleeps_, which the lambda uses, so both are built before the sleeper
  // and destroyed after it.
  test::ScopedSleeper sleeper_{[this](int ms) {
    sleeps_.push_back(ms);
    if (device_running_) RenderMs(mixer_, ms);
  }};
};

// The wait should sleep ceil(length / 10) times at 10 ms each; a 25 ms click, for instance, gives
// 3 sleeps. The -1000 cB volume passed to Play must also end up in the mixer's stored settings.
TEST_F(MixerSoundLayerTest, PlayingOnceAndWaitingChecksEvery10MsWithoutMessages) {
  WaveSettings settings = layer_.Settings("click16");
  const double length_ms = mixer_.LengthMs(*mixer_.Find("click16"));
  settings.volume_cdb = -1000;
  layer_.Play("click16", settings, PlayWait::kUntilFinished);
  EXPECT_FALSE(mixer_.IsSounding(*mixer_.Find("click16")));
  EXPECT_EQ(static_cast<double>(sleeps_.size()), std::ceil(length_ms / 10));
  for (const int ms : sleeps_) EXPECT_EQ(ms, 10);
  EXPECT_EQ(pump_.passes, 0);
  EXPECT_EQ(mixer_.Settings(*mixer_.Find("click16")).volume_cdb, -1000);
}

// With nothing rendered the beep never ends, so the sleep count comes from the wait's limit alone;
// a 300 ms beep would give ceil(500 / 10) = 50 sleeps.
TEST_F(MixerSoundLayerTest, AWaitEndsEvenWhenTheDeviceStalls) {
  device_running_ = false;
  layer_.Play("beep", layer_.Settings("beep"), PlayWait::kUntilFinished);
  const double length_ms = mixer_.LengthMs(*mixer_.Find("beep"));
  // The wave's length and a margin of 200 ms, then the wait gives up.
  EXPECT_EQ(static_cast<double>(sleeps_.size()), std::ceil((length_ms + 200) / 10));
}

// A looped wave is not waited on even when kUntilFinished is asked, so no sleep is recorded. The
// rate 440 x 64 plays its 64-sample cycle 440 times a second.
TEST_F(MixerSoundLayerTest, LoopedOrUnwaitedPlayReturnsAtOnceAndStopSilences) {
  layer_.Play("click16", layer_.Settings("click16"), PlayWait::kReturnAtOnce);
  WaveSettings looped = layer_.Settings("snd13");
  looped.rate_hz = 440 * 64;
  layer_.Play("snd13", looped, PlayWait::kUntilFinished);
  EXPECT_TRUE(sleeps_.empty());
  EXPECT_TRUE(mixer_.IsSounding(*mixer_.Find("snd13")));
  EXPECT_GT(PeakOf(RenderMs(mixer_, 10)), 0.1f);
  layer_.Stop("snd13");
  layer_.Stop("click16");
  EXPECT_EQ(PeakOf(RenderMs(mixer_, 10)), 0.0f);
}

// The mixer-backed layer, the recording layer and the layer Sounds() returns must all throw
// runtime_error with the same text. "Beep" differs from the bank's "beep" only in case, and
// "click0" sits just below click1.
TEST(SoundLayers, ANameTheBankLacksIsTheSameErrorEverywhere) {
  Mixer mixer;
  MixerSoundLayer real(mixer);
  real.LoadBank(BuiltWaveBankPath());
  RecordingSoundLayer recording(BuiltWaveBank());
  // The previous layer is saved here and restored after the loop so later tests see it again.
  SoundLayer* previous = InstallSoundLayer(nullptr);
  SoundLayer* layers[] = {&real, &recording, &Sounds()};
  for (SoundLayer* layer : layers) {
    for (const char* name : {"snd99", "click0", "Beep"}) {
      const std::string message = std::string("Wave '") + name + "' not found";
      try {
        layer->Settings(name);
        ADD_FAILURE() << name;
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), message);
      }
      EXPECT_THROW(layer->Play(name, {}, PlayWait::kReturnAtOnce), std::runtime_error);
      EXPECT_THROW(layer->Stop(name), std::runtime_error);
    }
  }
  InstallSoundLayer(previous);
}

TEST(RecordingSoundLayer, WritesDownWhatWasPlayedAndWhatSoundsStill) {
  RecordingSoundLayer layer(BuiltWaveBank());
  std::vector<std::string> seen;
  layer.on_event = [&seen](const SoundEvent& event) { seen.push_back(event.name); };
  // The brace order is looped, rate in Hz, volume in cB, as the transcript line shows.
  layer.Play("snd13", {true, 25600, -300}, PlayWait::kReturnAtOnce);
  layer.Play("click16", layer.Settings("click16"), PlayWait::kUntilFinished);
  layer.Play("snd23", {true, 38400, 0}, PlayWait::kReturnAtOnce);
  layer.Stop("snd13");
  EXPECT_EQ(layer.Transcript(),
            (std::vector<std::string>{"play snd13 looped 25600 Hz -300 cB", "play click16 once 48000 Hz 0 cB wait",
                                      "play snd23 looped 38400 Hz 0 cB", "stop snd13"}));
  // snd13 was stopped and click16 was played with a wait, so only snd23 is still sounding.
  EXPECT_EQ(layer.Sounding(), std::vector<std::string>{"snd23"});
  EXPECT_EQ(layer.Settings("snd13").rate_hz, 25600);  // a wave keeps the settings it was played with
  // on_event fires for stops as well as plays, so snd13 appears twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"snd13", "click16", "snd23", "snd13"}));
  layer.Clear();
  EXPECT_TRUE(layer.Events().empty());
}

}  // namespace
}  // namespace kalvera

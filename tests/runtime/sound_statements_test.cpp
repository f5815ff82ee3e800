/*
 * Tests SOUND, CLICK and BEEP against a RecordingSoundLayer that logs each play and stop as a
 * transcript line. SetUp installs that layer and resets the shared flags and the runtime; TearDown
 * restores the previous layer and stops the timer. A statement that waits returns once the timer
 * fires or EndSoundWait is called. Tests therefore queue a single-shot Qt timer before the
 * statement to press the key during the wait.
 */
#include "runtime/sound_statements.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/recording_sound_layer.h"
#include "runtime/primitives.h"
#include "base/shared_state.h"
#include "support/built_wave_bank.h"

namespace kalvera {
namespace {

using Lines = std::vector<std::string>;

// The statements against a recording layer that knows the built bank.
class SoundStatements : public testing::Test {
 protected:
  void SetUp() override {
    // InstallSoundLayer returns the layer it replaces, which TearDown puts back.
    previous_ = InstallSoundLayer(&layer_);
    MachineSounds = true;
    SoundVolume = 0;
    SoundPlaying = false;
    // Puts LastWaveSet and LastDuration into their after-Start state, which several table rows
    // start from.
    ResetRuntime();
  }
  void TearDown() override {
    InstallSoundLayer(previous_);
    Timer().stop();
    SoundPlaying = false;
    MachineSounds = true;
    SoundVolume = 0;
  }
  // Runs the statement and, should it wait for a key, presses one after
  // `key_after_ms` (the safety net that keeps a broken wait from hanging).
  void WithKeyAfter(int key_after_ms, const std::function<void()>& statement) {
    QTimer::singleShot(key_after_ms, [] { EndSoundWait(); });
    statement();
  }
  RecordingSoundLayer layer_{BuiltWaveBank()};
  SoundLayer* previous_ = nullptr;
};

TEST_F(SoundStatements, SoundPlaysOneLoopedVoicePerFrequencyAndStopsThem) {
  SoundVolume = -500;
  // Voice n of set 3 plays "snd" followed by n and 3, looped, at 64 times the frequency: 263 × 64
  // = 16832 Hz. All voices stop in the order they started, and the timer interval equals the
  // duration of 5 ms.
  SOUND({263, 328, 391, 524}, 5, 3);
  EXPECT_EQ(layer_.Transcript(), (Lines{"play snd13 looped 16832 Hz -500 cB", "play snd23 looped 20992 Hz -500 cB",
                                        "play snd33 looped 25024 Hz -500 cB", "play snd43 looped 33536 Hz -500 cB",
                                        "stop snd13", "stop snd23", "stop snd33", "stop snd43"}));
  EXPECT_FALSE(SoundPlaying);
  EXPECT_FALSE(Timer().isActive());
  EXPECT_EQ(Timer().interval(), 5);
  EXPECT_EQ(LastWaveSet, 3);
  EXPECT_EQ(LastDuration, 5);
}

TEST_F(SoundStatements, WaveSetDurationAndFrequencyRules) {
  struct Case {
    const char* what;
    double previous_set, previous_duration;  // the SOUND before (set < 0: none, right after Start)
    double frequency, duration, set;
    const char* played;
    int interval_ms, last_set, last_duration;
  };
  // 400 plays at 25600 Hz. Both 0 and 0.7 play at 128 Hz, and 2000.99 truncates to 2000, giving
  // 128000 Hz. Sets 12 and 9.5 fall outside and take the last set, or 1 after Start. 3.7 plays set
  // 3. Duration -1 takes the last duration, and 6.9 becomes 6.
  const Case cases[] = {
      {"after Start both are 1", -1, 0, 400, 7, 12, "play snd11 looped 25600 Hz 0 cB", 7, 1, 7},
      {"after Start, duration -1", -1, 0, 400, -1, 3, "play snd13 looped 25600 Hz 0 cB", 1, 3, 1},
      {"set 12 takes the last set", 5, 9, 400, 8, 12, "play snd15 looped 25600 Hz 0 cB", 8, 5, 8},
      {"duration -1 takes the last", 5, 9, 400, -1, 3, "play snd13 looped 25600 Hz 0 cB", 9, 3, 9},
      {"set 3.7 plays set 3", -1, 0, 400, 6.9, 3.7, "play snd13 looped 25600 Hz 0 cB", 6, 3, 6},
      {"set 9 is a set", -1, 0, 400, 4, 9, "play snd19 looped 25600 Hz 0 cB", 4, 9, 4},
      {"set 9.5 lies above 9", -1, 0, 400, 4, 9.5, "play snd11 looped 25600 Hz 0 cB", 4, 1, 4},
      {"frequency 0 plays at 128", -1, 0, 0, 3, 1, "play snd11 looped 128 Hz 0 cB", 3, 1, 3},
      {"frequency is truncated", -1, 0, 2000.99, 3, 1, "play snd11 looped 128000 Hz 0 cB", 3, 1, 3},
      {"a fraction below 1 is 0", -1, 0, 0.7, 3, 0, "play snd10 looped 128 Hz 0 cB", 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRuntime();
    // A first SOUND sets the remembered set and duration; Clear then drops its lines from the
    // transcript.
    if (c.previous_set >= 0) SOUND({100}, c.previous_duration, c.previous_set);
    layer_.Clear();
    SOUND({c.frequency}, c.duration, c.set);
    // One play line and one stop line for the single voice.
    ASSERT_EQ(layer_.Transcript().size(), 2u);
    EXPECT_EQ(layer_.Transcript()[0], c.played);
    EXPECT_EQ(Timer().interval(), c.interval_ms);
    EXPECT_EQ(LastWaveSet, c.last_set);
    EXPECT_EQ(LastDuration, c.last_duration);
  }
}

TEST_F(SoundStatements, WithMachineSoundsOffNothingPlaysNothingWaitsNothingIsRemembered) {
  SOUND({400}, 30, 5);
  layer_.Clear();
  MachineSounds = false;
  // The key press is a guard, so a statement that waits by mistake still ends.
  WithKeyAfter(3000, [] {
    SOUND({400}, 0, 3);
    CLICK(16);
    BEEP();
  });
  EXPECT_TRUE(layer_.Events().empty());
  EXPECT_FALSE(SoundPlaying);
  EXPECT_FALSE(Timer().isActive());
  // The values from the SOUND before sounds were turned off are kept.
  EXPECT_EQ(LastWaveSet, 5);
  EXPECT_EQ(LastDuration, 30);
}

TEST_F(SoundStatements, DurationZeroNeverRunsTheTimerAndLastsUntilAKey) {
  // Starts true so the check fails if the callback never ran.
  bool timer_ran_during_wait = true;
  bool playing_during_wait = false;
  QTimer::singleShot(20, [&] {
    timer_ran_during_wait = Timer().isActive();
    playing_during_wait = SoundPlaying;
    EndSoundWait();
  });
  SOUND({300, 450}, 0, 5);
  EXPECT_FALSE(timer_ran_during_wait);
  EXPECT_TRUE(playing_during_wait);
  EXPECT_EQ(layer_.Transcript(),
            (Lines{"play snd15 looped 19200 Hz 0 cB", "play snd25 looped 28800 Hz 0 cB", "stop snd15", "stop snd25"}));
  EXPECT_TRUE(layer_.Sounding().empty());
}

TEST_F(SoundStatements, AKeyEndsALongChordAtOnceAndItsVoicesStop) {
  bool sounding_when_key_came = false;
  QTimer::singleShot(20, [&] {
    // The key must arrive while all four voices sound and the timer runs.
    sounding_when_key_came = layer_.Sounding().size() == 4 && Timer().isActive();
    EndSoundWait();  // what the main window's key-down does
  });
  // Were the key lost, the chord would hold the test for ten minutes.
  SOUND({263, 328, 391, 524}, 600000, 3);
  EXPECT_TRUE(sounding_when_key_came);
  EXPECT_FALSE(SoundPlaying);
  EXPECT_FALSE(Timer().isActive());
  EXPECT_TRUE(layer_.Sounding().empty());
}

TEST_F(SoundStatements, TheTimerEndsTheWaitAndStopsItself) {
  SoundPlaying = true;
  Timer().start(1000);
  // Calls the timer's handler directly; it clears SoundPlaying and stops the timer.
  TimerTimer();
  EXPECT_FALSE(SoundPlaying);
  EXPECT_FALSE(Timer().isActive());
}

TEST_F(SoundStatements, AnInnerSoundEndsTheOuterWaitAndStopsOnlyItsOwnVoices) {
  bool inner_done = false;
  QTimer::singleShot(10, [&] {
    SOUND({400}, 5, 1);  // e.g. a switch's tone played during the game's chord
    inner_done = true;
  });
  // The inner SOUND ends this wait. The transcript shows the inner voice stopping before the outer
  // chord's two voices.
  WithKeyAfter(5000, [] { SOUND({263, 328}, 600000, 3); });
  EXPECT_TRUE(inner_done);
  EXPECT_EQ(layer_.Transcript(), (Lines{"play snd13 looped 16832 Hz 0 cB", "play snd23 looped 20992 Hz 0 cB",
                                        "play snd11 looped 25600 Hz 0 cB", "stop snd11", "stop snd13", "stop snd23"}));
}

TEST_F(SoundStatements, AWaveTheBankLacksAbandonsTheStatementWithItsName) {
  const std::vector<double> nine_voices(9, 440.0);
  try {
    // The ninth voice needs snd93, which the built bank lacks, so the statement throws after the
    // first eight voices have started.
    SOUND(nine_voices, 10, 3);
    FAIL() << "a ninth voice played";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Wave 'snd93' not found");
  }
  // As the machine did: the flag stays up and the voices before sound on,
  // until the next key-down clears it.
  EXPECT_TRUE(SoundPlaying);
  EXPECT_EQ(layer_.Sounding().size(), 8u);
  struct Case {
    std::function<void()> statement;
    const char* message;
  };
  // Names are built as for a play: CLICK(-0.5) truncates to click0, and set -1 is kept as it is in
  // "snd1-1".
  const Case cases[] = {
      {[] { CLICK(21); }, "Wave 'click21' not found"},
      {[] { CLICK(-0.5); }, "Wave 'click0' not found"},
      {[] { SOUND({440}, 10, -1); }, "Wave 'snd1-1' not found"},
  };
  for (const Case& c : cases) {
    try {
      c.statement();
      ADD_FAILURE() << c.message << " was not raised";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST_F(SoundStatements, ClickAndBeepPlayTheirWaveOnceAtTheVolumeAndWait) {
  SoundVolume = -10000;
  CLICK(16);
  CLICK(16.9);
  SoundVolume = 0;
  BEEP();
  // CLICK(16.9) plays click16. Clicks and the beep play once at 48000 Hz and wait for the end.
  EXPECT_EQ(layer_.Transcript(),
            (Lines{"play click16 once 48000 Hz -10000 cB wait", "play click16 once 48000 Hz -10000 cB wait",
                   "play beep once 48000 Hz 0 cB wait"}));
}

}  // namespace
}  // namespace kalvera

#pragma once
// A run of the game without a window: the machine created as the main window
// creates it, through the stub host; a player typing from a script; the draws
// chosen; and everything the screen showed, said and played.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/machine_keyboard.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/screen_history.h"
#include "support/stub_host.h"

namespace kalvera {

class MachineGame : public testing::Test {
 protected:
  MachineGame();

  // Chooses Start with the towns of these draws (1..100, one per game) and
  // returns the transcript when the run has ended.
  std::vector<std::string> Play(const std::deque<double>& draws);
  // From now on the chords of SOUND are noted in the transcript.
  void NoteTunes();

  test::StubHost host_;

 private:
  // The main window's creation steps, before speech is set up for the test.
  struct Created {
    Created();
  } created_;

 protected:
  test::RecordingSpeech speech_;  // what the game says, and the voice list that Start prepares
  ScreenHistory history_{host_.screen};
  MachineKeyboard keys_{&history_};
  test::RecordedChords chords_;
  int slept_ms_ = 0;  // PRINT's pauses before leading punctuation
  test::ScopedSleeper sleeper_{[this](int duration_ms) { slept_ms_ += duration_ms; }};
};

}  // namespace kalvera

#pragma once
// A run of the game at the main window: the window shown, the draws chosen,
// a player typing from a script, and everything the screen showed.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/host.h"
#include "shell/main_window.h"
#include "shell/print_memo.h"
#include "support/keyboard_script.h"
#include "support/recording_speech.h"
#include "support/screen_history.h"
#include "support/stub_host.h"

namespace kalvera {

class HangmanGame : public testing::Test {
 protected:
  HangmanGame();
  ~HangmanGame() override;

  // Chooses Start with the towns of these draws (1..100, one per game) and
  // returns the transcript when the run has ended.
  std::vector<std::string> Play(std::deque<double> draws);

  test::ScopedMessenger messenger_;
  test::ChosenChance chance_;
  TForm1 form_;
  test::RecordingSpeech speech_;  // what the game says, and the voice list that Start prepares
  ScreenHistory history_{*form_.printmemo};
  KeyboardScript keys_{&form_, &history_};
  int slept_ms_ = 0;  // PRINT's pauses before leading punctuation
  test::ScopedSleeper sleeper_{[this](int duration_ms) { slept_ms_ += duration_ms; }};
};

}  // namespace kalvera

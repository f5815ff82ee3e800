#pragma once
// A run of the game without a window: the machine created as the main window
// creates it, through the stub host; a player typing from a script; the draws
// chosen; and everything the screen showed, said and played. Start runs the
// built-in game, or the same game from its BASIC source as Open program runs it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/machine_at_hand.h"
#include "support/machine_keyboard.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/screen_history.h"
#include "support/stub_host.h"

namespace kalvera {

enum class GameProgram {
  kBuiltIn,  // Start's own game
  kSource,   // programs/sibenice.bas of the run folder
};

// The path of the game's BASIC source that the build installs.
std::string SourceGamePath();

// One machine and one player; a test may make several, one after another.
class MachineSession : public test::MachineAtHand {
 public:
  MachineSession();

  // Starts the game with the towns of these draws (1..100, one per game) and
  // returns the transcript when the run has ended.
  std::vector<std::string> Play(const std::deque<double>& draws, GameProgram program = GameProgram::kBuiltIn);
  // From now on the chords of SOUND are noted in the transcript.
  void NoteTunes();

  test::RecordingSpeech speech_;  // what the game says, and the voice list that Start prepares
  ScreenHistory history_{host_.screen};
  MachineKeyboard keys_{&history_};
  test::RecordedChords chords_;
  int slept_ms_ = 0;  // PRINT's pauses before leading punctuation
  test::ScopedSleeper sleeper_{[this](int duration_ms) { slept_ms_ += duration_ms; }};
};

class MachineGame : public testing::Test, public MachineSession {};

}  // namespace kalvera

// Whole games played without a window, through the stub host: the screen's
// lines with the keys typed between them, what was said, the tunes and the
// draws, compared with what the game must produce.
#include <stdexcept>

#include "base/main_menu.h"
#include "hangman_lines.h"
#include "host/host.h"
#include "machine_game.h"
#include "platform/cp1250.h"
#include "runtime/screen.h"

namespace kalvera {
namespace {

class MachineTranscript : public MachineGame, public testing::WithParamInterface<GameCase> {};

TEST_P(MachineTranscript, ScreenShowsTheGame) {
  const GameCase& c = GetParam();
  keys_.Type(c.keys);
  const Lines transcript = Play(c.draws);
  EXPECT_EQ(transcript, c.transcript) << Joined(transcript);
}

INSTANTIATE_TEST_SUITE_P(Games, MachineTranscript, testing::ValuesIn(Games()),
                         [](const testing::TestParamInfo<GameCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// An outlet beside the registered ones: what PRINT wrote and what was said.
class RecordingOutlet final : public Outlet {
 public:
  RecordingOutlet() { TheHost().outlets.Add(this); }
  ~RecordingOutlet() override { TheHost().outlets.Remove(this); }
  RecordingOutlet(const RecordingOutlet&) = delete;
  RecordingOutlet& operator=(const RecordingOutlet&) = delete;
  void Printed(const std::string& text) override { printed.push_back(Cp1250ToUtf8(text)); }
  void Spoken(const std::string& text) override { spoken.push_back(Cp1250ToUtf8(text)); }
  void CursorMoved(int row, int column) override { last_cursor = {row, column}; }
  Lines printed;
  Lines spoken;
  std::pair<int, int> last_cursor{-1, -1};
};

// What the player hears: every PRINT spoken whole, the pieces of a line one
// by one, a lone "." only as a pause. Another outlet receives the same.
TEST_F(MachineGame, ThePlayerHearsWhatTheScreenShows) {
  const RecordingOutlet outlet;
  keys_.Type("nnaaaprhn");
  Play({1});
  const Lines spoken = SpokenInTheWonGameOfPraha();
  EXPECT_EQ(speech_.Spoken(), spoken) << Joined(speech_.Spoken());
  EXPECT_EQ(slept_ms_, 300) << "the pause of the lone \".\"";
  // The outlet heard what the voice said, key names too, and saw every PRINT:
  // the lone "." among them, which the voice only pauses for.
  EXPECT_EQ(outlet.spoken, speech_.Spoken());
  EXPECT_EQ(outlet.printed.size(), spoken.size() + 1) << Joined(outlet.printed);
  EXPECT_EQ(outlet.printed.back(), "hotovo");
  EXPECT_EQ(outlet.last_cursor, std::make_pair(scrcursor.getrow() + 0, 0)) << "after the last PRINT";
}

TEST_F(MachineGame, TheWinningTuneComesBeforeTheWinningText) {
  NoteTunes();
  keys_.Type("nnprahan");
  const Lines transcript = Play({1});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} +
                         Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) + kWinningTune +
                         Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
                         Lines{kFarewellAfterWinning, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

TEST_F(MachineGame, TheHangingTuneTollsBeforeTheHangingTextAndEndsAfterIt) {
  NoteTunes();
  keys_.Type("nnqwertyuiop1n");
  const Lines transcript = Play({27});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 2 písmena."} +
                         MissesUntilHanged("qwertyuiop1", 10, "aš", kHangingToll, kHangingTuneRest) +
                         Question(kReplayQuestion, "n") + Lines{kFarewellAfterHanging, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

// The screen's rows are the last lines of the transcript, each written one
// padded to the full 80 columns.
TEST_F(MachineGame, TheLastScreenShowsTheEndOfTheRunOnFullRows) {
  keys_.Type("anaaaprhn");
  const Lines transcript = Play({1});
  Lines shown;
  for (const std::string& line : transcript)
    if (line.rfind("> ", 0) != 0) shown.push_back(line);
  ASSERT_GE(shown.size(), 23u);
  const std::size_t first = shown.size() - 23;  // the 24th row is the empty one below "hotovo"
  for (int row = 0; row < 23; ++row) {
    const std::string line = host_.screen.Line(row);
    EXPECT_EQ(line.size(), static_cast<std::size_t>(kScreenColumns)) << row;
    const std::string text = Cp1250ToUtf8(line.substr(0, line.find_last_not_of(' ') + 1));
    EXPECT_EQ(text, shown[first + static_cast<std::size_t>(row)]) << row;
  }
  EXPECT_EQ(host_.screen.Line(23), "");
}

// A run that stops with an error shows it and gives the commands back.
TEST_F(MachineGame, ARunStoppedByAnErrorEnablesTheCommandsAgain) {
  std::vector<std::string> errors;
  host_.messenger.show_error = [&errors](const std::string& text) { errors.push_back(text); };
  host_.chance.next = []() -> double { throw std::runtime_error("Wave 'snd13' not found"); };
  keys_.Type("n");
  Play({});
  EXPECT_EQ(errors, std::vector<std::string>{"Wave 'snd13' not found"});
  for (const MenuItem item : {MenuItem::Startsubmenu, MenuItem::soundssubmenu, MenuItem::environmentsubmenu,
                              MenuItem::Voicesubmenu, MenuItem::usesapi5submenu, MenuItem::helpmenu})
    EXPECT_TRUE(MainMenu.Enabled(item)) << static_cast<int>(item);
}

}  // namespace
}  // namespace kalvera

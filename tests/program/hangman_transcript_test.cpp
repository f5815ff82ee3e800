// Whole games played at the main window with real key events; the screen's
// lines and the keys typed between them are compared with what the game must show.
#include <QAction>
#include <algorithm>
#include <stdexcept>

#include "base/display_look.h"
#include "base/main_menu.h"
#include "hangman_fixture.h"
#include "hangman_lines.h"
#include "host/screen_lines.h"
#include "platform/cp1250.h"
#include "program/kalprog.h"
#include "shell/print_memo.h"
#include "support/recorded_sounds.h"

namespace kalvera {
namespace {

class HangmanTranscript : public HangmanGame, public testing::WithParamInterface<GameCase> {};

TEST_P(HangmanTranscript, ScreenShowsTheGame) {
  const GameCase& c = GetParam();
  keys_.Type(c.keys);
  const Lines transcript = Play(c.draws);
  EXPECT_EQ(transcript, c.transcript) << Joined(transcript);
}

INSTANTIATE_TEST_SUITE_P(Games, HangmanTranscript, testing::ValuesIn(Games()),
                         [](const testing::TestParamInfo<GameCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The memo's rows are the last lines of the transcript, each written one
// padded to the full 80 columns.
TEST_F(HangmanGame, TheLastScreenShowsTheEndOfTheRunOnFullRows) {
  keys_.Type("anaaaprhn");
  const std::vector<std::string> transcript = Play({1});
  std::vector<std::string> shown;
  for (const std::string& line : transcript)
    if (line.rfind("> ", 0) != 0) shown.push_back(line);
  ASSERT_GE(shown.size(), 23u);
  const std::size_t first = shown.size() - 23;  // the 24th row is the empty one below "hotovo"
  for (int row = 0; row < 23; ++row) {
    const QString text = QString::fromStdString(Cp1250ToUtf8(form_.printmemo->Line(row)));
    EXPECT_EQ(text.size(), kScreenColumns) << row;
    EXPECT_EQ(text.trimmed().toStdString(), shown[first + static_cast<std::size_t>(row)]) << row;
  }
  EXPECT_EQ(form_.printmemo->Line(23), "");
}

// What the player hears: every PRINT spoken whole, the pieces of a line one
// by one, a lone "." only as a pause.
TEST_F(HangmanGame, ThePlayerHearsWhatTheScreenShows) {
  keys_.Type("nnaaaprhn");
  Play({1});
  const Lines spoken = SpokenInTheWonGameOfPraha();
  EXPECT_EQ(speech_.Spoken(), spoken) << Joined(speech_.Spoken());
  EXPECT_EQ(slept_ms_, 300) << "the pause of the lone \".\"";
}

// A key typed while the game still speaks cuts the speech short and waits in
// the latch: it answers the next question without being asked for.
TEST_F(HangmanGame, AKeyTypedDuringSpeechCutsItAndAnswersTheNextQuestion) {
  RecordingSpeechEngines& engines = speech_.Engines();
  engines.chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  const auto speech_ends = [&engines] { engines.FinishSpeech(); };
  keys_.Then(speech_ends);  // the rules question is said
  keys_.Type("a");
  int stops_before = 0;
  keys_.Then([&] { stops_before = speech_.Stops(); });  // the first rules text is being said
  keys_.Press(Qt::Key_N, "n", Qt::NoModifier, QStringLiteral("n"));
  keys_.Release(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));  // while the second one is said
  keys_.Then(speech_ends);                                        // the second rules text
  keys_.Then(speech_ends);                                        // the hint question: answered by the "n" at once
  keys_.Then([&engines] {
    engines.chosen_voice_end = RecordedSpeechEnd::kAtOnce;
    engines.FinishSpeech();
  });
  keys_.Type("prahan");
  const Lines transcript = Play({1});
  const Lines rules = Rules();
  const Lines expected = Question(kRulesQuestion, "a") + Lines(rules.begin(), rules.begin() + 3) + Lines{"> n"} +
                         Lines(rules.begin() + 3, rules.end()) + Lines{kHintQuestion, "Město má 5 písmen."} +
                         Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) +
                         Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
                         Lines{kFarewellAfterWinning, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
  EXPECT_EQ(speech_.Stops(), stops_before + 1) << "the key did not cut the first rules text";
}

class HangmanTunes : public HangmanGame {
 protected:
  HangmanTunes() {
    // The window opened the sound device; the chords go to the recorder instead.
    InstallSoundLayer(&test::RecordedSounds());
    chords_.on_chord = [this](const std::string& chord) { history_.Note("♪ " + chord); };
  }
  test::RecordedChords chords_;
};

TEST_F(HangmanTunes, TheWinningTuneComesBeforeTheWinningText) {
  keys_.Type("nnprahan");
  const Lines transcript = Play({1});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} +
                         Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) + kWinningTune +
                         Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
                         Lines{kFarewellAfterWinning, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

TEST_F(HangmanTunes, TheHangingTuneTollsBeforeTheHangingTextAndEndsAfterIt) {
  keys_.Type("nnqwertyuiop1n");
  const Lines transcript = Play({27});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 2 písmena."} +
                         MissesUntilHanged("qwertyuiop1", 10, "aš", kHangingToll, kHangingTuneRest) +
                         Question(kReplayQuestion, "n") + Lines{kFarewellAfterHanging, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

// The keys of the text size and the colours, in the middle of a game, answer
// no question and cost no metre: the game goes on as without them.
TEST_F(HangmanGame, SizeAndColourKeysInTheMiddleLeaveTheGameAsItWas) {
  const auto with_ctrl = [this](Qt::Key key, const QString& text, Qt::KeyboardModifiers more = Qt::NoModifier) {
    keys_.Press(Qt::Key_Control, "", Qt::ControlModifier);
    keys_.Press(key, "", Qt::ControlModifier | more, text);
    keys_.Release(key, Qt::ControlModifier | more, text);
    keys_.Release(Qt::Key_Control);
  };
  keys_.Type("ana");
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"));
  with_ctrl(Qt::Key_Equal, QStringLiteral("="));
  with_ctrl(Qt::Key_K, QStringLiteral("\x0b"));
  keys_.Type("aa");
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier);
  with_ctrl(Qt::Key_Minus, QStringLiteral("-"));
  with_ctrl(Qt::Key_K, QStringLiteral("\x0b"));
  keys_.Type("prh");
  with_ctrl(Qt::Key_0, QStringLiteral("0"));
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"));
  keys_.Type("n");
  const Lines transcript = Play({1});
  EXPECT_EQ(transcript, Games()[0].transcript) << Joined(transcript);
  // 100 -> 125 -> 150, 200 -> 150, 100 -> 125; two schemes on.
  EXPECT_EQ(Display.Look(), (DisplayLook{125, ColourScheme::kYellowOnBlack}));
  const std::vector<std::string> spoken = speech_.Spoken();
  for (const char* said :
       {"125 procent", "150 procent", "200 procent", "bílá na černé", "žlutá na černé", "100 procent"})
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), std::string(said)), spoken.end()) << said;
}

// A run that stops with an error shows it and gives the commands back.
TEST_F(HangmanGame, ARunStoppedByAnErrorEnablesTheCommandsAgain) {
  std::vector<std::string> errors;
  messenger_.show_error = [&errors](const std::string& text) { errors.push_back(text); };
  chance_.next = []() -> double { throw std::runtime_error("Wave 'snd13' not found"); };
  keys_.Type("n");
  Play({});
  EXPECT_EQ(errors, std::vector<std::string>{"Wave 'snd13' not found"});
  for (const MenuItem item : {MenuItem::Startsubmenu, MenuItem::soundssubmenu, MenuItem::environmentsubmenu,
                              MenuItem::Voicesubmenu, MenuItem::usesapi5submenu, MenuItem::helpmenu})
    EXPECT_TRUE(form_.Action(item)->isEnabled()) << static_cast<int>(item);
}

}  // namespace
}  // namespace kalvera

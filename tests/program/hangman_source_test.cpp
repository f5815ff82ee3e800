// The hangman game from its BASIC source (programs/sibenice.bas, run as Open
// program runs a file) against the built-in game: with the same draws and the
// same keys both runs must be the same, PRINT for PRINT with its separator,
// every text said, every chord, every number RND took, the keys between the
// lines and the last screen. Where they differ, the built-in game is right.
#include <QString>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "basic/basic_program.h"
#include "hangman_lines.h"
#include "host/host.h"
#include "host/screen_lines.h"
#include "machine_game.h"
#include "platform/cp1250.h"
#include "program/town_lists.h"
#include "runtime/screen.h"
#include "support/test_session.h"

namespace kalvera {

// A game case is named by its name in failures.
void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }

namespace {

// The player's part: the keys typed and any other steps at the machine's waits.
using Script = std::function<void(MachineSession&)>;

Script Typing(std::string keys) {
  return [keys = std::move(keys)](MachineSession& session) { session.keys_.Type(keys); };
}

// Everything a run gave, in the order it came.
class RunRecorder final : public Outlet {
 public:
  explicit RunRecorder(MachineSession& session) {
    TheHost().outlets.Add(this);
    session.chords_.on_chord = [this, &session](const std::string& chord) {
      events.push_back("♪ " + chord);
      session.history_.Note("♪ " + chord);
    };
    session.host_.chance.on_taken = [this](double number) {
      std::ostringstream text;
      text.precision(17);
      text << "RND " << number;
      events.push_back(text.str());
    };
  }
  ~RunRecorder() override { TheHost().outlets.Remove(this); }
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void Printed(const std::string& text) override {
    events.push_back("PRINT(\"" + Cp1250ToUtf8(text) + "\", " + std::to_string(PrintSeparator) + ")");
  }
  void Spoken(const std::string& text) override { events.push_back("said " + Cp1250ToUtf8(text)); }
  void CursorMoved(int row, int column) override {
    events.push_back("cursor " + std::to_string(row) + "," + std::to_string(column));
  }

  Lines events;
};

struct GameRun {
  Lines transcript;  // the screen's lines with the keys and chords between them
  Lines events;      // every PRINT, text said, cursor move, chord and number drawn
  Lines screen;      // the last screen, row by row, and the cursor
  Lines spoken;      // what the voice said
  int speech_stops = 0;
  int slept_ms = 0;

  Lines All() const {
    return Lines{"[transcript]"} + transcript + Lines{"[events]"} + events + Lines{"[screen]"} + screen +
           Lines{"[voice]"} + spoken +
           Lines{"speech cut " + std::to_string(speech_stops) + " times, slept " + std::to_string(slept_ms) + " ms"};
  }
};

GameRun PlayOnce(GameProgram program, const std::deque<double>& draws, const Script& script) {
  MachineSession session;
  RunRecorder recorder(session);
  script(session);
  GameRun run;
  run.transcript = session.Play(draws, program);
  run.events = recorder.events;
  for (int row = 0; row < kScreenRows; ++row) run.screen.push_back(Cp1250ToUtf8(session.host_.screen.Line(row)));
  run.screen.push_back("cursor " + std::to_string(scrcursor.getrow()) + "," + std::to_string(scrcursor.getcol()));
  run.spoken = session.speech_.Spoken();
  run.speech_stops = session.speech_.Stops();
  run.slept_ms = session.slept_ms_;
  return run;
}

// Where two runs part, with the lines around it.
std::string FirstDifference(const Lines& built_in, const Lines& source) {
  std::size_t at = 0;
  while (at < built_in.size() && at < source.size() && built_in[at] == source[at]) ++at;
  const std::size_t from = at > 6 ? at - 6 : 0;
  const auto Around = [from, at](const Lines& lines) {
    std::string text;
    for (std::size_t i = from; i < std::min(lines.size(), at + 4); ++i)
      text += (i == at ? "  >> " : "     ") + lines[i] + "\n";
    return text;
  };
  return "the runs part at line " + std::to_string(at) + "\nbuilt-in game:\n" + Around(built_in) + "sibenice.bas:\n" +
         Around(source);
}

// Both games from the same start, each in a machine of its own; the built-in
// game's run is returned for checks of its own.
GameRun ExpectSameRuns(const std::deque<double>& draws, const Script& script) {
  const GameRun built_in = PlayOnce(GameProgram::kBuiltIn, draws, script);
  test::ResetStartState();
  const GameRun source = PlayOnce(GameProgram::kSource, draws, script);
  const Lines a = built_in.All();
  const Lines b = source.All();
  EXPECT_TRUE(a == b) << FirstDifference(a, b);
  return built_in;
}

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HangmanSource, LoadsWithoutAnError) {
  std::ifstream file(SourceGamePath(), std::ios::binary);
  ASSERT_TRUE(file) << SourceGamePath();
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  try {
    basic::LoadBasicProgram(bytes);
  } catch (const basic::BasicError& error) {
    ADD_FAILURE() << Cp1250ToUtf8(basic::ErrorMessage(error.kind(), error.line()));
  }
}

// The town a draw picks, as the built-in game's lists hold it (UTF-8).
std::string TownOfDraw(int draw) {
  if (draw <= 50) return TownList(1)[static_cast<std::size_t>(draw - 1)].town;
  if (draw <= 80) return TownList(2)[static_cast<std::size_t>(draw - 51)].town;
  return TownList(3)[static_cast<std::size_t>(draw - 81)].town;
}

// Each of the hundred draws won: a miss, the town's letters in order, with the
// hint for odd draws and the space report first for every fourth.
class EveryDraw : public testing::TestWithParam<int> {};

TEST_P(EveryDraw, IsWonAlike) {
  const int draw = GetParam();
  const std::string town = TownOfDraw(draw);
  const std::string keys =
      std::string("n") + (draw % 2 == 1 ? "a" : "n") + (draw % 4 == 0 ? " " : "") + "1" + town + "n";
  const GameRun run = ExpectSameRuns({static_cast<double>(draw)}, Typing(keys));
  const QString letters = QString::fromStdString(town);
  const std::string length = std::to_string(letters.size());
  EXPECT_TRUE(Has(run.transcript, "Uhodl jsi. Je to město " + town + ".")) << Joined(run.transcript);
  EXPECT_TRUE(Has(run.transcript, "Město má " + length + (letters.size() <= 4 ? " písmena." : " písmen.")))
      << Joined(run.transcript);
}

INSTANTIATE_TEST_SUITE_P(Draws, EveryDraw, testing::Range(1, 101), [](const testing::TestParamInfo<int>& param_info) {
  return "Draw" + std::to_string(param_info.param);
});

// The whole games of the built-in game's own transcripts: the rules, hanged
// with and without the hint, the space report, replays, answers other than
// "a", keys that are no letter of the town.
class TheGames : public testing::TestWithParam<GameCase> {};

TEST_P(TheGames, ArePlayedAlike) {
  const GameCase& c = GetParam();
  const GameRun run = ExpectSameRuns(c.draws, Typing(c.keys));
  Lines without_chords;
  for (const std::string& line : run.transcript)
    if (line.rfind("♪ ", 0) != 0) without_chords.push_back(line);
  EXPECT_EQ(without_chords, c.transcript) << Joined(without_chords);
}

INSTANTIATE_TEST_SUITE_P(Games, TheGames, testing::ValuesIn(Games()),
                         [](const testing::TestParamInfo<GameCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// Keys typed while a text is still said cut it and wait in the latch: each
// answers the next question or letter prompt without its wait.
TEST(HangmanSource, KeysTypedWhileATextIsSaidAnswerAlike) {
  const Script script = [](MachineSession& session) {
    RecordingSpeechEngines& engines = session.speech_.Engines();
    engines.chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
    const auto speech_ends = [&engines] { engines.FinishSpeech(); };
    MachineKeyboard& keys = session.keys_;
    keys.Then(speech_ends);  // the rules question is said
    keys.Type("a");
    keys.Then([] {});  // the first rules text is being said
    keys.Type("n");    // while the second one is said: it answers the hint question
    keys.Then(speech_ends);
    keys.Then(speech_ends);
    keys.Then([&engines] {
      engines.chosen_voice_end = RecordedSpeechEnd::kAtOnce;
      engines.FinishSpeech();
    });
    keys.Type("prahan");
  };
  const GameRun run = ExpectSameRuns({1}, script);
  const auto hint = std::find(run.transcript.begin(), run.transcript.end(), kHintQuestion);
  ASSERT_NE(hint, run.transcript.end()) << Joined(run.transcript);
  EXPECT_TRUE(std::find(run.transcript.begin(), hint, "> n") != hint) << "n was not typed ahead\n"
                                                                      << Joined(run.transcript);
  EXPECT_EQ(*(hint + 1), "Město má 5 písmen.") << Joined(run.transcript);
}

// A letter typed while the last find is still said answers the next letter
// prompt at once.
TEST(HangmanSource, ALetterTypedWhileAFindIsSaidAnswersAlike) {
  const Script script = [](MachineSession& session) {
    RecordingSpeechEngines& engines = session.speech_.Engines();
    const auto speech_ends = [&engines] { engines.FinishSpeech(); };
    MachineKeyboard& keys = session.keys_;
    keys.Type("nn");
    keys.Then([&engines] { engines.chosen_voice_end = RecordedSpeechEnd::kUntilStopped; });
    keys.Type("p");          // the prompt's answer; let go while "Písmeno " is said
    keys.Then(speech_ends);  // "Písmeno "
    keys.Then(speech_ends);  // "p"
    keys.Type("r");          // while " stojí na pozici 1." is said; let go during the prompt
    keys.Then(speech_ends);  // the prompt: answered by the "r" at once
    keys.Then([&engines] {
      engines.chosen_voice_end = RecordedSpeechEnd::kAtOnce;
      engines.FinishSpeech();
    });
    keys.Type("ahan");
  };
  const GameRun run = ExpectSameRuns({1}, script);
  const Lines& t = run.transcript;
  const auto second_find = std::find(t.begin(), t.end(), "Písmeno r stojí na pozici 2.");
  ASSERT_NE(second_find, t.end()) << Joined(t);
  EXPECT_EQ(*(second_find - 1), kLetterPrompt) << "r was not typed ahead\n" << Joined(t);
}

}  // namespace
}  // namespace kalvera

// Sessions at the command line without a window: the keys typed, the screen's
// lines and what was said, as transcripts.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "basic/basic_errors.h"
#include "basic/program_files.h"
#include "command_line/command_line_texts.h"
#include "host/entry_guard.h"
#include "input/key_mapping.h"
#include "platform/audio/sound_layer.h"
#include "platform/cp1250.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "speech/key_names.h"
#include "support/machine_at_hand.h"
#include "support/machine_keyboard.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/scoped_environment.h"
#include "support/screen_history.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

using Lines = std::vector<std::string>;

// Converts the Windows-1250 text from CommandLineTextOf to UTF-8, so it compares directly with the
// spoken and transcribed lines, which these tests write in UTF-8 (as "kůň" shows).
std::string Text(CommandLineText text, const std::string& argument = {}) {
  return Cp1250ToUtf8(CommandLineTextOf(text, argument));
}
std::string Ready() { return Text(CommandLineText::kReady); }
// The cast to unsigned char makes a byte above 127, such as "š", reach KeyName as 128 to 255
// rather than as a negative value where char is signed.
std::string Name(char c) { return Cp1250ToUtf8(KeyName(static_cast<unsigned char>(c))); }

// A home of its own, so that SAVE writes under it.
class TemporaryHome {
 public:
  // The folder "home" is made absolute against the current directory, then emptied of anything an
  // earlier run left, and created again.
  TemporaryHome() : path_(std::filesystem::absolute("home")) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // Removes the folder and everything written under it, saved programs included.
  ~TemporaryHome() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  // Both variables are set from path_, which must stay declared above them: members are
  // initialised in declaration order, so moving path_ below would give them an empty path.
  test::ScopedEnvironment home_{"HOME", path_.string()};
  test::ScopedEnvironment config_{"XDG_CONFIG_HOME", (path_ / ".config").string()};
};

// Each test first scripts keys and checks on keys_. Nothing runs until line_.Run() is started,
// through Run or Guarded, and consumes the script. said_ then holds one entry per Line call, in
// order.
class CommandLineSession : public testing::Test, public test::MachineAtHand {
 protected:
  // Types utf8 and, with Enter, notes what was said for the line: said_[i]
  // for the i-th line typed.
  void Line(const std::string& utf8, std::function<void()> before_enter = {}) {
    keys_.Type(utf8);
    // Speech is cleared once the text is typed, so key names said while typing do not count.
    // before_enter then runs; PressCtrlCSoon, for example, arms a key for the run that this Enter
    // starts.
    keys_.Then([this, before_enter] {
      speech_.Clear();
      if (before_enter) before_enter();
    });
    keys_.Type("\r");
    // What was said between this Enter and the next key becomes the line's entry. A Line("") call
    // adds an entry as well.
    keys_.Then([this] {
      said_.push_back(speech_.Spoken());
      speech_.Clear();
    });
  }

  // A session until the script's last key (then Escape leaves an empty line).
  CommandLine::End Run() {
    // Escape is queued last; on the empty line the script leaves, it ends the session with kLeft.
    keys_.Type("\x1b");
    CommandLine::End end = CommandLine::End::kLeft;
    Guarded([this, &end] { end = line_.Run(); });
    // Whatever is left of the script after line_.Run() returns is played out here.
    keys_.RunRemaining();
    return end;
  }

  Lines Transcript() const { return history_.Transcript(); }

  TemporaryHome home_;
  test::RecordingSpeech speech_;
  ScreenHistory history_{host_.screen};
  MachineKeyboard keys_;
  test::RecordedChords chords_;
  CommandLine line_;
  // Keys typed with keys_.Type instead of Line, such as answers and EDIT, add no entry, and
  // neither does Run's Escape.
  std::vector<Lines> said_;
};

TEST_F(CommandLineSession, LinesAreStoredInOrderWithAToneThenListedAndRun) {
  Line("20 PRINT \"B\"");
  Line("10 print \"A\"");
  Line("15 PRINT \"x\"");
  Line("15");  // a number alone deletes its line
  Line("RUN");
  Line("list");
  EXPECT_EQ(Run(), CommandLine::End::kLeft);
  // Each typed line, the deleting "15" included, stays on the screen as typed. RUN prints A before
  // B because lines run in number order, not in the order they were entered.
  EXPECT_EQ(Transcript(), (Lines{Ready(), "20 PRINT \"B\"", "10 print \"A\"", "15 PRINT \"x\"", "15", "RUN", "A", "B",
                                 Ready(), "list", "10 print \"A\"", "20 PRINT \"B\""}));
  ASSERT_EQ(said_.size(), 6U);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(said_[i], Lines{}) << "a stored line is not spoken: " << i;
  // rfind from position 0 matches only at the start, so this counts the chords that begin with the
  // 880 Hz tone: three for the stores and one for deleting 15.
  const auto stored_tones = std::count_if(chords_.Lines().begin(), chords_.Lines().end(), [](const std::string& chord) {
    return chord.rfind("SOUND 880 Hz 50 ms", 0) == 0;
  });
  EXPECT_EQ(stored_tones, 4) << "a tone for each line stored or deleted: " << testing::PrintToString(chords_.Lines());
  EXPECT_EQ(said_[4], (Lines{"A", "B", Ready()}));
  EXPECT_EQ(said_[5], (Lines{"10 print \"A\"", "20 PRINT \"B\""}));
  // 15 was deleted, which leaves 10 and 20.
  EXPECT_EQ(line_.Program().Count(), 2U);
}

TEST_F(CommandLineSession, EachKeyIsNamedBackspaceSaysWhatItDeletedAndTheCaretSaysWhereItStands) {
  // Drops what was said before the first key, so the next check sees only the two names.
  keys_.Then([this] { speech_.Clear(); });
  keys_.Type("Ab");
  keys_.Then([this] {
    EXPECT_EQ(speech_.Spoken(), (Lines{Name('A'), Name('b')}));
    speech_.Clear();
  });
  // With the caret at the end, Left moves onto b and says it: the character now under the caret.
  keys_.Type("←");
  keys_.Then([this] { EXPECT_EQ(speech_.Spoken(), Lines{Name('b')}); });
  // The first Left lands on A; the second cannot go further and says A again.
  keys_.Type("←←");
  keys_.Then([this] { EXPECT_EQ(speech_.Spoken().back(), Name('A')) << "the caret stays at the start"; });
  // Right moves onto b, and the second Right moves past it to the end, which is said as
  // kEndOfLine.
  keys_.Type("→→");
  keys_.Then([this] {
    EXPECT_EQ(speech_.Spoken().back(), Text(CommandLineText::kEndOfLine));
    speech_.Clear();
  });
  keys_.Press(vk::kHome, "Home").Release(vk::kHome);
  keys_.Then([this] { EXPECT_EQ(speech_.Spoken().back(), Name('A')); });
  // After Home, x goes in at the start, which gives xAb.
  keys_.Type("x");
  keys_.Press(vk::kEnd, "End").Release(vk::kEnd);
  keys_.Then([this] {
    EXPECT_EQ(line_.Editor().Text(), "xAb");
    EXPECT_EQ(speech_.Spoken().back(), Text(CommandLineText::kEndOfLine));
    speech_.Clear();
  });
  // Backspace at the end deletes b and says the deleted character.
  keys_.Type("\b");
  keys_.Then([this] {
    EXPECT_EQ(speech_.Spoken(), Lines{Name('b')});
    speech_.Clear();
  });
  // Shift+Up says the whole line; Up alone would open the review.
  keys_.Press(vk::kShift, "", KeyModifiers{true, false, false});
  // Shift is held around the Up press and release, and both carry the Shift modifier.
  keys_.Press(vk::kUp, "Shift+Up", KeyModifiers{true, false, false}).Release(vk::kUp, KeyModifiers{true, false, false});
  keys_.Release(vk::kShift);
  keys_.Then([this] {
    EXPECT_EQ(speech_.Spoken(), Lines{"xA"});
    // No review was opened.
    EXPECT_TRUE(host_.reviews.empty());
  });
  // Windows-1250 shares bytes with the arrows' codes: "„" is 132, Left's
  // code, and š is 154, Shift+Right+Down's. Typed, they are characters.
  keys_.Type("„š");
  // Both characters are stored as their Windows-1250 bytes, not as arrow keys.
  keys_.Then([this] { EXPECT_EQ(line_.Editor().Text(), "xA\x84\x9A"); });
  Line("");
  EXPECT_EQ(Run(), CommandLine::End::kLeft);
  // at(1) skips the Ready line that opens the session.
  EXPECT_EQ(Transcript().at(1), "xA„š") << "the line as typed stays on the screen";
}

// A routing key of the Braille display comes through the host: the caret
// moves there and its character is said; the menu item leaves at once, with
// text on the line.
TEST_F(CommandLineSession, TheDisplaysRoutingKeysAndTheMenuReachTheLine) {
  // Each (text, caret) pair the host reports through the outlet, in order.
  std::vector<std::pair<std::string, int>> shown;
  struct InputLine final : Outlet {
    explicit InputLine(std::vector<std::pair<std::string, int>>& into) : seen(into) {}
    void InputLineChanged(int /*row*/, const std::string& text, int caret) override { seen.emplace_back(text, caret); }
    std::vector<std::pair<std::string, int>>& seen;
  } outlet(shown);
  // Once added, the outlet receives InputLineChanged for every change of the line.
  TheHost().outlets.Add(&outlet);
  keys_.Type("PRINT");
  keys_.Then([this, &shown] {
    EXPECT_EQ(shown.back(), (std::pair<std::string, int>{"PRINT", 5}));
    speech_.Clear();
    // PlaceInputCaret is the host's path for a routing key. Index 1 falls on R of PRINT, and R is
    // said.
    TheHost().input_line.Get().PlaceInputCaret(1);
    EXPECT_EQ(line_.Editor().Caret(), 1U);
    EXPECT_EQ(shown.back(), (std::pair<std::string, int>{"PRINT", 1})) << "the display shows the caret moved";
    EXPECT_EQ(speech_.Spoken(), Lines{Name('R')});
    // 99 lies past the five characters; this is said as the end of the line.
    TheHost().input_line.Get().PlaceInputCaret(99);
    EXPECT_EQ(speech_.Spoken().back(), Text(CommandLineText::kEndOfLine));
    // Ends the session from inside it, with text still on the line.
    line_.Leave();
  });
  // Starts as kStartGame, so a kLeft result can only come from line_.Run().
  CommandLine::End end = CommandLine::End::kStartGame;
  Guarded([this, &end] { end = line_.Run(); });
  // Removed while the local outlet still exists, so the host keeps no pointer to it after the
  // test.
  TheHost().outlets.Remove(&outlet);
  EXPECT_EQ(end, CommandLine::End::kLeft);
  EXPECT_EQ(line_.Editor().Text(), "PRINT") << "nothing typed is lost";
  speech_.Clear();
  // Once the session is over, the routing key changes nothing that is said.
  TheHost().input_line.Get().PlaceInputCaret(0);
  EXPECT_TRUE(speech_.Spoken().empty()) << "after the session a routing key does not reach it";
}

TEST_F(CommandLineSession, ALineThatDoesNotParseIsStoredTheErrorSaidAtOnceAndEditPutsItBack) {
  // This line does not parse. Its syntax error is said at once, yet the line is stored.
  Line("120 PRINT (1");
  // EDIT 120 puts the stored text back on the line, with the caret after its 12 characters.
  keys_.Type("EDIT 120\r");
  keys_.Then([this] {
    EXPECT_EQ(line_.Editor().Text(), "120 PRINT (1");
    EXPECT_EQ(line_.Editor().Caret(), 12U) << "the caret at its end";
  });
  keys_.Type(")");
  Line("");  // Enter stores the corrected line
  Line("RUN");
  Line("EDIT 7");
  Run();
  // EDIT 120 was typed without Line, so four Line calls give four entries.
  ASSERT_EQ(said_.size(), 4U);
  ASSERT_EQ(said_[0].size(), 1U);
  const std::string syntax = Cp1250ToUtf8(basic::ErrorMessage(basic::ErrorKind::kSyntax, 120));
  // Only the start is compared, so anything the message adds after it is allowed.
  EXPECT_EQ(said_[0][0].substr(0, syntax.size()), syntax) << "the error names its line";
  EXPECT_EQ(said_[1], Lines{}) << "the corrected line is stored with its tone only";
  // RUN prints 1 with a space on each side, then Ready.
  EXPECT_EQ(said_[2], (Lines{" 1 ", Ready()}));
  EXPECT_EQ(said_[3], Lines{Text(CommandLineText::kNoSuchLine, "7")});
  EXPECT_EQ(line_.Program().Line(120), std::optional<std::string>("120 PRINT (1)"));
}

TEST_F(CommandLineSession, AnErrorNamesItsLineAndTheProgramSurvivesItAndAFailedLoad) {
  Line("10 PRINT 1");
  Line("20 PRINT SQR(-1)");
  Line("RUN");
  Line("LOAD \"nothing\"");
  Line("LOAD \"../x\"");
  Line("LIST 20");
  Line("PRINT 6*7");
  Line("PRINT Q");
  Line("Q = 5");
  Run();
  ASSERT_EQ(said_.size(), 9U);
  const std::string error = Cp1250ToUtf8(basic::ErrorMessage(basic::ErrorKind::kNegativeSquareRoot, 20));
  EXPECT_EQ(said_[2], (Lines{" 1 ", error, Ready()}));
  // Only that the failed load says one line is checked, not its words.
  ASSERT_EQ(said_[3].size(), 1U) << "a missing file is said";
  EXPECT_EQ(said_[4], Lines{Text(CommandLineText::kBadName)});
  EXPECT_EQ(said_[5], Lines{"20 PRINT SQR(-1)"}) << "the program is still there";
  // A statement without a line number runs at once, prints " 42 " and is not stored.
  EXPECT_EQ(said_[6], Lines{" 42 "});
  // Q has not been set yet, so it prints as 0.
  EXPECT_EQ(said_[7], Lines{" 0 "});
  // The direct statements and the failed loads left the two stored lines alone.
  EXPECT_EQ(line_.Program().Count(), 2U);
}

TEST_F(CommandLineSession, SaveWritesAUtf8FileUnderTheDocumentsFolderAndLoadReadsItBack) {
  Line("10 PRINT \"Žluťoučký kůň\"");
  Line("SAVE \"kůň\"");
  Line("NEW");  // saved: no question
  Line("LIST");
  Line("FILES");
  Line("LOAD \"kůň.bas\"");
  Line("RUN");
  Run();
  // The programs folder must lie under the temporary home, so that SAVE wrote nowhere else.
  const std::filesystem::path folder = basic::ProgramsFolder();
  EXPECT_EQ(folder.string().rfind(home_.Path().string(), 0), 0U) << folder << " is under the home";
  // u8path reads the name as UTF-8, whatever the narrow encoding of the system is.
  std::ifstream file(folder / std::filesystem::u8path("kůň.bas"), std::ios::binary);
  ASSERT_TRUE(file.is_open());
  // The file holds UTF-8 text and ends the line with a single LF.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "10 PRINT \"Žluťoučký kůň\"\n");
  ASSERT_EQ(said_.size(), 7U);
  // The argument is given in Windows-1250 because Text converts the whole result from
  // Windows-1250.
  EXPECT_EQ(said_[1], Lines{Text(CommandLineText::kSaved, Utf8ToCp1250("kůň.bas"))});
  EXPECT_EQ(said_[2], Lines{Ready()});
  // LIST of the empty program says nothing.
  EXPECT_EQ(said_[3], Lines{});
  // FILES says the folder first, then each program in it.
  EXPECT_EQ(said_[4], (Lines{Text(CommandLineText::kFilesIn, Utf8ToCp1250(folder.string())), "kůň.bas"}));
  EXPECT_EQ(said_[6], (Lines{"Žluťoučký kůň", Ready()}));
}

TEST_F(CommandLineSession, AKeyStopsTheListingAndTypesNothing) {
  constexpr int kLines = 50000;
  // 50000 lines are entered straight into the program, so the listing lasts far longer than one
  // key takes to arrive.
  for (int i = 1; i <= kLines; ++i) line_.Program().Enter(std::to_string(i) + " PRINT " + std::to_string(i));
  // The key comes as an event once the first line is listed.
  struct KeyWhileListing final : Outlet {
    // Fires once, on the first printed program line. The key is posted through a zero-delay timer,
    // so it arrives as an event after Printed returns.
    void Printed(const std::string& text) override {
      if (pressed || text.find(" PRINT ") == std::string::npos) return;
      pressed = true;
      QTimer::singleShot(0, [] {
        MachineKeyboard::KeyDown('X', {}, "x");
        MachineKeyboard::KeyUp('X', {});
      });
    }
    bool pressed = false;
  } key;
  TheHost().outlets.Add(&key);
  keys_.Type("LIST\r");
  keys_.Then([this] {
    // The X that stopped the listing does not appear on the line.
    EXPECT_EQ(line_.Editor().Text(), "") << "the key that stopped it is not typed";
    speech_.Clear();
  });
  Run();
  TheHost().outlets.Remove(&key);
  const Lines transcript = Transcript();
  const auto listed = std::count_if(transcript.begin(), transcript.end(),
                                    [](const std::string& line) { return line.find(" PRINT ") != std::string::npos; });
  // Between one and three lines allows for the lines already printed before the key event is
  // handled.
  EXPECT_GE(listed, 1);
  EXPECT_LE(listed, 3) << "the listing went on after the key";
}

TEST_F(CommandLineSession, NewAsksFirstWhenTheProgramWasChanged) {
  Line("10 PRINT 1");
  // The program was changed, so NEW asks first; "n" keeps the program.
  Line("NEW");
  keys_.Type("n");  // not the yes key: the program stays
  Line("NEW");
  // This answer clears the program, as the count of 0 below shows.
  keys_.Type("a");
  Line("LIST");
  Run();
  ASSERT_EQ(said_.size(), 4U);
  // What is said up to the question's answer.
  EXPECT_EQ(said_[1], Lines{Text(CommandLineText::kNewQuestion)});
  EXPECT_EQ(said_[2], Lines{Text(CommandLineText::kNewQuestion)});
  // LIST of the cleared program says nothing.
  EXPECT_EQ(said_[3], Lines{});
  EXPECT_EQ(line_.Program().Count(), 0U);
}

TEST_F(CommandLineSession, DeleteRenumAndListRanges) {
  for (const char* line : {"1 GOTO 3", "2 PRINT 2", "3 GOSUB 5", "4 END", "5 PRINT 5: RETURN"}) Line(line);
  // The sixth entry: one line is deleted, which leaves 1, 3, 4 and 5.
  Line("DELETE 2");
  Line("RENUM 100,5");
  Line("LIST 105-110");
  Line("LIST -100");
  Line("DELETE");
  // Four lines from 999999990 in steps of 10 would end at 1000000020.
  Line("RENUM 999999990,10");
  Line("RUN");
  Run();
  ASSERT_EQ(said_.size(), 12U);
  EXPECT_EQ(said_[5], Lines{Text(CommandLineText::kLinesDeleted, "1")});
  EXPECT_EQ(said_[7], (Lines{"105 GOSUB 115", "110 END"}));
  EXPECT_EQ(said_[8], Lines{"100 GOTO 105"});
  EXPECT_EQ(said_[9], Lines{Cp1250ToUtf8(basic::ErrorMessage(basic::ErrorKind::kSyntax, 0))});
  ASSERT_EQ(said_[10].size(), 1U);
  EXPECT_NE(said_[10][0], Text(CommandLineText::kRenumbered)) << "past the highest line number: refused";
  // The run goes 100, 105, 115 (which prints 5 and returns), then 110 END.
  EXPECT_EQ(said_[11], (Lines{" 5 ", Ready()})) << "the numbers as before the refused RENUM";
}

TEST_F(CommandLineSession, ALineTooLongIsRefusedWholeAndSaid) {
  // Fills the line to its limit straight through the editor, before any key is played.
  keys_.Then([this] { ASSERT_TRUE(line_.Editor().Insert(std::string(LineEditor::kMaxLength, 'a'))); });
  // One more character would pass the limit, so it is refused and kLineTooLong is said.
  keys_.Type("b");
  keys_.Then([this] {
    EXPECT_EQ(line_.Editor().Text().size(), LineEditor::kMaxLength);
    EXPECT_EQ(speech_.Spoken().back(), Text(CommandLineText::kLineTooLong));
  });
  keys_.Type("\x1b");  // Escape on a line with text stays
  keys_.Then([this] { EXPECT_EQ(line_.Editor().Text().size(), LineEditor::kMaxLength); });
  // Clears the line, so that Run's Escape finds it empty and ends the session.
  keys_.Then([this] { line_.Editor().Clear(); });
  Run();
}

// Ctrl+C comes as a key event while the program runs.
void PressCtrlCSoon() {
  // The 20 ms delay lets the Enter that starts RUN go first. The key carries Ctrl and no text.
  QTimer::singleShot(20, [] {
    MachineKeyboard::KeyDown('C', KeyModifiers{false, true, false}, {});
    MachineKeyboard::KeyUp('C', KeyModifiers{false, true, false});
  });
}

TEST_F(CommandLineSession, CtrlCStopsARunAndContGoesOn) {
  // 30 million passes of the loop keep the program running long past the key.
  Line("10 A = A + 1: IF A < 30000000 THEN 10");
  Line("20 PRINT \"konec\"");
  Line("RUN", PressCtrlCSoon);
  Line("CONT");
  Line("CONT");
  // If the key fails to stop the run, the watchdog records a failure after 20 s and sets
  // stop_requested, so the test ends instead of hanging.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the key did not stop the program";
    Machine().stop_requested = true;
  });
  watchdog.start(20000);
  Run();
  ASSERT_EQ(said_.size(), 5U);
  EXPECT_EQ(said_[2], (Lines{Cp1250ToUtf8(basic::InterruptedMessage(10)), Ready()}));
  EXPECT_EQ(said_[3], (Lines{"konec", Ready()}));
  // Nothing is left to continue after the program has ended.
  EXPECT_EQ(said_[4], Lines{Text(CommandLineText::kCannotContinue)});
}

TEST_F(CommandLineSession, CtrlSEndsItForTheGame) {
  keys_.Type("10 PRINT 1");  // what is typed does not keep it
  // Ctrl+S arrives with the text "\x13". The digits typed before it do not keep the session open.
  keys_.Press('S', "Ctrl+S", KeyModifiers{false, true, false}, "\x13").Release('S', KeyModifiers{false, true, false});
  CommandLine::End end = CommandLine::End::kLeft;
  Guarded([this, &end] { end = line_.Run(); });
  EXPECT_EQ(end, CommandLine::End::kStartGame);
  EXPECT_FALSE(line_.Active());
}

TEST_F(CommandLineSession, TheMenuCommandRunsItAsStartRuns) {
  // Clears the program of the shared command line, which the menu item uses.
  TheCommandLine().Program().Clear();
  // This check runs while the session started by the menu item is still active.
  keys_.Then([] {
    EXPECT_TRUE(RunInProgress()) << "the commands are off as during a game";
    EXPECT_TRUE(TheCommandLine().Active());
  });
  keys_.Type("\x1b");
  Guarded(CommandLineClick);
  keys_.RunRemaining();
  EXPECT_EQ(Transcript(), (Lines{Ready(), Cp1250ToUtf8(LocalText(25))}));
  EXPECT_FALSE(TheCommandLine().Active());
  EXPECT_FALSE(RunInProgress()) << "the commands come back";
}

}  // namespace
}  // namespace kalvera

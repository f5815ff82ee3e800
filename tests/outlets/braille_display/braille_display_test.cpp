// What a Braille display shows and what its keys do, through a port that
// records every write, with PRINT, the review and speech as the program has them.
#include "outlets/braille_display/braille_display.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "input/braille.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "review/review_session.h"
#include "review/screen_review.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "speech/key_names.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

class RecordingPort final : public DisplayPort {
 public:
  struct Shown {
    std::string text;  // UTF-8
    int cursor;
  };
  int Width() const override { return width; }
  void Write(const std::string& cp1250_text, int cursor) override {
    EXPECT_EQ(static_cast<int>(cp1250_text.size()), width) << "the text fills the row exactly";
    shown.push_back({Cp1250ToUtf8(cp1250_text), cursor});
  }
  const Shown& Last() const { return shown.back(); }

  int width = 40;
  std::vector<Shown> shown;
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

constexpr int kDot1 = 1, kDot3 = 4, kDot4 = 8, kDot5 = 16, kDot6 = 32;
constexpr int kN = kDot1 | kDot3 | kDot4 | kDot5;  // n: dots 1-3-4-5
constexpr int kCapitalSign = kDot6;
constexpr int kNumberSign = kDot3 | kDot4 | kDot5 | kDot6;
constexpr int kA = kDot1;

class BrailleDisplayTest : public testing::Test {
 protected:
  BrailleDisplayTest() {
    LanguageBase = kCzechLanguage;
    LoadKeyNames();
    const char* folder = std::getenv("KALVERA_RUN_DIR");
    std::ifstream table(std::string(folder != nullptr ? folder : ".") + "/czech.kbt", std::ios::binary);
    ReadBrailleTable(std::string{std::istreambuf_iterator<char>(table), {}});
    EXPECT_GT(BrailleCharCount, 0);
    BraillePrefix.clear();
    BrailleKeys = false;
    MachineRam.fill(0);
    KeyBuffer.clear();
    ReviewAtEdge = false;
    Screen().Reset();
    scrcursor.setrow(0);
    scrcursor.setcol(0);
    TheHost().outlets.Add(&display_);
    speech_.Clear();
    test::RecordedSounds().Clear();
  }
  ~BrailleDisplayTest() override {
    TheHost().outlets.Remove(&display_);
    ReadBrailleTable("");
    BraillePrefix.clear();
    BrailleKeys = false;
  }

  void Press(DisplayKey::Kind kind, int argument = 0) { display_.KeyPressed(DisplayKey{kind, argument}); }

  test::StubHost host_;
  test::RecordingSpeech speech_;
  RecordingPort port_;
  BrailleDisplay display_{port_};
};

// The line where the PRINT ended, not the empty line the cursor went on to,
// panned to the part that holds the end of the text; the cursor where the
// next PRINT writes, when that is on the shown part.
TEST_F(BrailleDisplayTest, ShowsTheLineAndPartWhereTheLastPrintEnded) {
  struct Print {
    std::string text;
    int separator;
  };
  struct Case {
    int width;
    std::vector<Print> prints;
    int row;
    int first_column;
    std::string shown;
    int cursor;
  };
  const Case cases[] = {
      {40, {{"Hádej slovo", 0}}, 0, 0, "Hádej slovo", -1},
      {40, {{"Hádej slovo", 1}}, 0, 0, "Hádej slovo", 11},
      {40, {{"Hádej", 1}, {" slovo", 1}}, 0, 0, "Hádej slovo", 11},
      {40, {{"první", 0}, {"druhý", 0}}, 1, 0, "druhý", -1},
      {40, {{Letters(45), 1}}, 0, 40, Letters(45).substr(40), 5},
      {40, {{Letters(45), 0}}, 0, 40, Letters(45).substr(40), -1},
      {40, {{Letters(40), 1}}, 0, 0, Letters(40), -1},  // the cursor is past this part
      {12, {{Letters(30), 1}}, 0, 24, Letters(30).substr(24), 6},
      {80, {{Letters(79), 1}}, 0, 0, Letters(79), 79},
      {40, {{Letters(100), 0}}, 1, 0, Letters(100).substr(80), -1},  // wrapped
      {40, {{"", 0}, {"x", 1}}, 1, 0, "x", 1},
  };
  for (const Case& c : cases) {
    Screen().Reset();
    scrcursor.setrow(0);
    scrcursor.setcol(0);
    port_.width = c.width;
    port_.shown.clear();
    for (const Print& p : c.prints) PRINT(Utf8ToCp1250(p.text), static_cast<std::uint8_t>(p.separator));
    ASSERT_EQ(port_.shown.size(), c.prints.size()) << c.shown << ": one write a PRINT";
    EXPECT_EQ(display_.ShownRow(), c.row) << c.shown;
    EXPECT_EQ(display_.ShownColumn(), c.first_column) << c.shown;
    EXPECT_EQ(Trimmed(port_.Last().text), c.shown);
    EXPECT_EQ(port_.Last().cursor, c.cursor) << c.shown;
  }
}

TEST_F(BrailleDisplayTest, AfterTheScreenScrollsTheLastLineWrittenIsShown) {
  for (int i = 0; i < 30; ++i) PRINT("line " + std::to_string(i), 0);
  EXPECT_EQ(display_.ShownRow(), kScreenRows - 2);
  EXPECT_EQ(Trimmed(port_.Last().text), "line 29");
}

// Panning moves by the display's width along the 80 columns and stops at both
// ends without writing again.
TEST_F(BrailleDisplayTest, PanningMovesByTheWidthAndStopsAtBothEnds) {
  struct Case {
    int width;
    std::vector<int> right;  // the first columns shown, pressing right from 0
  };
  const Case cases[] = {
      {12, {12, 24, 36, 48, 60, 72}},
      {40, {40}},
      {80, {}},
  };
  for (const Case& c : cases) {
    port_.width = c.width;
    Screen().Reset();
    scrcursor.setrow(0);
    scrcursor.setcol(0);
    PRINT(Letters(80), 1);
    Press(DisplayKey::kPanLeft);
    while (display_.ShownColumn() > 0) Press(DisplayKey::kPanLeft);
    port_.shown.clear();
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.right.size() + 2; ++i) {
      const int before = display_.ShownColumn();
      Press(DisplayKey::kPanRight);
      if (display_.ShownColumn() != before) seen.push_back(display_.ShownColumn());
    }
    EXPECT_EQ(seen, c.right) << "width " << c.width;
    EXPECT_EQ(port_.shown.size(), c.right.size()) << "width " << c.width << ": a write only when it moved";
    if (!port_.shown.empty()) {
      EXPECT_EQ(Trimmed(port_.Last().text), Letters(80).substr(static_cast<std::size_t>(c.right.back())));
    }
    port_.shown.clear();
    for (std::size_t i = 0; i < c.right.size() + 2; ++i) Press(DisplayKey::kPanLeft);
    EXPECT_EQ(display_.ShownColumn(), 0);
    EXPECT_EQ(port_.shown.size(), c.right.size()) << "width " << c.width;
  }
}

// Line keys read the screen silently; the next PRINT brings the display back.
TEST_F(BrailleDisplayTest, LineKeysMoveSilentlyAndThePrintBringsItBack) {
  PRINT("first", 0);
  PRINT("second", 0);
  PRINT("third", 1);
  speech_.Clear();
  Press(DisplayKey::kLineUp);
  EXPECT_EQ(Trimmed(port_.Last().text), "second");
  Press(DisplayKey::kLineUp);
  Press(DisplayKey::kLineUp);
  EXPECT_EQ(Trimmed(port_.Last().text), "first");
  EXPECT_EQ(display_.ShownRow(), 0);
  for (int i = 0; i < 30; ++i) Press(DisplayKey::kLineDown);
  EXPECT_EQ(display_.ShownRow(), kScreenRows - 1);
  EXPECT_EQ(port_.Last().cursor, -1);
  EXPECT_TRUE(speech_.Spoken().empty());
  PRINT("!", 1);
  EXPECT_EQ(Trimmed(port_.Last().text), "third!");
  EXPECT_EQ(port_.Last().cursor, 6);
}

// A routing key speaks the character under it by its key name, as the
// review's character reading does.
TEST_F(BrailleDisplayTest, RoutingSpeaksTheCharacterUnderTheKey) {
  port_.width = 12;
  PRINT(Utf8ToCp1250("Slovo má 5 písmen, hádej."), 1);  // shows columns 24..35
  Press(DisplayKey::kPanLeft);
  Press(DisplayKey::kPanLeft);
  struct Case {
    int cell;
    char cp1250;
  };
  const Case cases[] = {{0, 'S'}, {7, '\xE1'}, {9, '5'}, {11, 'p'}};
  for (const Case& c : cases) {
    speech_.Clear();
    Press(DisplayKey::kRoute, c.cell);
    ASSERT_FALSE(speech_.Spoken().empty()) << c.cell;
    EXPECT_EQ(speech_.Spoken().back(), Cp1250ToUtf8(KeyName(static_cast<unsigned char>(c.cp1250)))) << c.cell;
  }
  speech_.Clear();
  Press(DisplayKey::kRoute, 12);  // no such cell
  EXPECT_TRUE(speech_.Spoken().empty());
}

// Dots typed on the display are a chord of the six-key mode, prefixes and
// all, whether that mode is on or not; the key goes to the program.
TEST_F(BrailleDisplayTest, DotsAreChordsThroughTheTableWithItsPrefixes) {
  struct Case {
    std::vector<int> cells;
    std::string typed;  // UTF-8, what the last cell left in KeyBuffer
  };
  const Case cases[] = {
      {{kN}, "n"},
      {{kCapitalSign, kN}, "N"},
      {{kCapitalSign, kN, kN}, "n"},  // the capital sign holds for one letter
      {{kNumberSign, kA}, "1"},
      {{kNumberSign, kA, kDot1 | 2}, "2"},  // the number sign stays
      {{kCapitalSign}, ""},
      {{0}, " "},
  };
  for (const bool six_keys : {false, true}) {
    BrailleKeys = six_keys;
    for (const Case& c : cases) {
      BraillePrefix.clear();
      for (const int cell : c.cells) Press(DisplayKey::kDots, cell);
      EXPECT_EQ(Cp1250ToUtf8(KeyBuffer), c.typed) << c.typed << " six keys " << six_keys;
    }
  }
  BraillePrefix.clear();
  Press(DisplayKey::kDots, kNumberSign);
  Press(DisplayKey::kSpace);
  EXPECT_EQ(KeyBuffer, " ");
  Press(DisplayKey::kDots, kA);
  EXPECT_EQ(KeyBuffer, "a") << "the space ended the number sign";
  Press(DisplayKey::kEnter);
  EXPECT_EQ(KeyBuffer, "\r");
  Press(DisplayKey::kBackspace);
  EXPECT_EQ(KeyBuffer, "\b");
}

TEST_F(BrailleDisplayTest, TypingCutsSpeechAndOtherKeysDoNothing) {
  PRINT("slovo", 1);
  speech_.Engines().chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  SpeakNoWait("Something long that is being said");
  QCoreApplication::processEvents();  // the voice reports that it speaks
  const int stops = speech_.Stops();
  Press(DisplayKey::kDots, kN);
  EXPECT_EQ(speech_.Stops(), stops + 1);
  KeyBuffer = "k";
  const std::size_t writes = port_.shown.size();
  Press(DisplayKey::kOther, 7);
  EXPECT_EQ(KeyBuffer, "k");
  EXPECT_EQ(port_.shown.size(), writes);
}

// Nothing is written to a display without cells.
TEST_F(BrailleDisplayTest, ADisplayWithoutCellsGetsNothing) {
  port_.width = 0;
  PRINT("slovo", 0);
  Press(DisplayKey::kPanRight);
  Press(DisplayKey::kDots, kN);
  EXPECT_TRUE(port_.shown.empty());
  port_.width = 40;
  display_.Refresh();
  ASSERT_EQ(port_.shown.size(), 1U);
  EXPECT_EQ(Trimmed(port_.Last().text), "slovo");
}

// While the review is open the display shows its line and caret and follows
// its moves; the display's keys move the review as its own keys do, and
// closing it brings back the output.
TEST_F(BrailleDisplayTest, TheReviewOnTheDisplay) {
  PRINT("Hangman", 0);
  PRINT(Letters(60), 0);
  PRINT("Napis pismeno", 1);
  const ReviewText text(Screen().Text());
  std::vector<std::string> said;
  host_.on_review = [&] {
    EXPECT_EQ(Trimmed(port_.Last().text), "Hangman");
    EXPECT_EQ(port_.Last().cursor, 0);
    speech_.Clear();
    Press(DisplayKey::kLineDown);  // the review's Down
    EXPECT_EQ(host_.placed_carets.back(), text.LineStart(1));
    EXPECT_EQ(Trimmed(port_.Last().text), Letters(40));
    ASSERT_FALSE(speech_.Spoken().empty());
    EXPECT_EQ(Trimmed(speech_.Spoken().back()), Letters(60));
    Press(DisplayKey::kPanRight);  // the next part, its first character read
    EXPECT_EQ(host_.placed_carets.back(), text.LineStart(1) + 40);
    EXPECT_EQ(Trimmed(port_.Last().text), Letters(60).substr(40));
    EXPECT_EQ(port_.Last().cursor, 0);
    EXPECT_EQ(speech_.Spoken().back(), Cp1250ToUtf8(KeyName('o')));
    Press(DisplayKey::kPanRight);  // the line ends in this part
    EXPECT_EQ(host_.placed_carets.size(), 2U);
    Press(DisplayKey::kRoute, 5);  // routed: the caret there, the character read
    EXPECT_EQ(host_.placed_carets.back(), text.LineStart(1) + 45);
    EXPECT_EQ(port_.Last().cursor, 5);
    EXPECT_EQ(speech_.Spoken().back(), Cp1250ToUtf8(KeyName('t')));
    Press(DisplayKey::kLineDown);
    EXPECT_EQ(Trimmed(port_.Last().text), "");
    EXPECT_EQ(port_.Last().cursor, 5);
    // The review's own keys: the view moved its caret, the display follows.
    ReviewKeyUp(review_keys::kUp, false, text, text.LineStart(2) + 6);
    EXPECT_EQ(Trimmed(port_.Last().text), "Napis pismeno");
    EXPECT_EQ(port_.Last().cursor, 6);
    ReviewKeyUp(review_keys::kRight, true, text, text.LineStart(2) + 13);
    EXPECT_EQ(port_.Last().cursor, 13);
    ReviewKeyUp(review_keys::kLeft, false, text, text.LineStart(2) + 12);
    EXPECT_EQ(port_.Last().cursor, 12);
    KeyBuffer = "k";
    Press(DisplayKey::kDots, kN);
    EXPECT_EQ(KeyBuffer, "k") << "the review takes no typing";
  };
  OpenScreenReview();
  EXPECT_EQ(Trimmed(port_.Last().text), "Napis pismeno");
  EXPECT_EQ(port_.Last().cursor, 13);
}

// A deafblind user who starts the program feels its name, not 40 blank cells,
// until the first PRINT.
TEST_F(BrailleDisplayTest, TheProgramsNameUntilTheFirstPrint) {
  for (const int language : {1000, 2000, 3000}) {
    LanguageBase = language;
    RecordingPort port;
    BrailleDisplay fresh(port);
    fresh.Refresh();
    ASSERT_EQ(port.shown.size(), 1U);
    EXPECT_EQ(Trimmed(port.Last().text), Trimmed(Cp1250ToUtf8(LocalText(1)).substr(0, 40))) << language;
    EXPECT_FALSE(Trimmed(port.Last().text).empty()) << language;
    EXPECT_EQ(port.Last().cursor, -1);
    TheHost().outlets.Add(&fresh);
    PRINT("Ahoj", 0);
    TheHost().outlets.Remove(&fresh);
    EXPECT_EQ(Trimmed(port.Last().text), "Ahoj");
    fresh.Refresh();
    EXPECT_EQ(Trimmed(port.Last().text), "Ahoj") << "the name never comes back";
  }
  LanguageBase = kCzechLanguage;
}

// The command line's input line: the whole line typed, also past the screen's
// 80 columns, in the part that holds the caret, the caret marked.
TEST_F(BrailleDisplayTest, TheInputLineWithItsCaret) {
  struct Case {
    int width;
    std::string text;
    int caret;
    int first_column;
    std::string shown;
    int cursor;
  };
  const Case cases[] = {
      {40, "10 PRINT X", 10, 0, "10 PRINT X", 10},
      {40, "10 PRINT X", 3, 0, "10 PRINT X", 3},
      {40, "", 0, 0, "", 0},
      {40, Letters(100), 90, 80, Letters(100).substr(80), 10},
      {40, Letters(100), 100, 80, Letters(100).substr(80), 20},
      {40, Letters(40), 40, 40, "", 0},
      {12, Letters(30), 13, 12, Letters(30).substr(12, 12), 1},
  };
  for (const Case& c : cases) {
    port_.width = c.width;
    TheHost().outlets.InputLineChanged(5, c.text, c.caret);
    EXPECT_EQ(display_.ShownColumn(), c.first_column) << c.text << " " << c.caret;
    EXPECT_EQ(Trimmed(port_.Last().text), c.shown) << c.caret;
    EXPECT_EQ(port_.Last().cursor, c.cursor) << c.text << " " << c.caret;
  }
  // Panning goes along the line, one part past its end at most.
  port_.width = 40;
  TheHost().outlets.InputLineChanged(5, Letters(100), 0);
  Press(DisplayKey::kPanRight);
  Press(DisplayKey::kPanRight);
  EXPECT_EQ(display_.ShownColumn(), 80);
  EXPECT_EQ(Trimmed(port_.Last().text), Letters(100).substr(80));
  Press(DisplayKey::kPanRight);
  EXPECT_EQ(display_.ShownColumn(), 80);
  // Enter ends the line; what the command prints is shown as ever.
  TheHost().outlets.InputLineClosed();
  PRINT(Utf8ToCp1250("Připraven"), 0);
  EXPECT_EQ(Trimmed(port_.Last().text), "Připraven");
}

// A routing key puts the command line's caret under it; the command line says
// the character and shows the line again.
TEST_F(BrailleDisplayTest, RoutingKeysMoveTheInputLinesCaret) {
  struct Caret final : InputLineHost {
    void PlaceInputCaret(int position) override { placed.push_back(position); }
    std::vector<int> placed;
  } caret;
  TheHost().input_line.Install(&caret);
  port_.width = 40;
  TheHost().outlets.InputLineChanged(2, Letters(50), 50);  // the second part: columns 40..79
  Press(DisplayKey::kRoute, 3);
  Press(DisplayKey::kRoute, 30);  // past the end: the end
  Press(DisplayKey::kRoute, 40);  // no such cell
  Press(DisplayKey::kPanLeft);
  Press(DisplayKey::kRoute, 0);
  EXPECT_EQ(caret.placed, (std::vector<int>{43, 50, 0}));
  EXPECT_TRUE(speech_.Spoken().empty()) << "the command line says it, not the display";
  // Once the line has ended, a routing key speaks the screen's character again.
  TheHost().outlets.InputLineClosed();
  PRINT("xyz", 0);
  Press(DisplayKey::kRoute, 1);
  EXPECT_EQ(caret.placed.size(), 3U);
  EXPECT_FALSE(speech_.Spoken().empty());
  TheHost().input_line.Remove(&caret);
}

}  // namespace
}  // namespace kalvera

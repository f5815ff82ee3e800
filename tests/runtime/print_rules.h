/*
 * A typed suite that runs the same PRINT cases against any screen type with Reset, Line, SetLine,
 * Count and Text. Each test installs its screen in the host, puts scrcursor at row 0, column 0,
 * and records every pause that printing asks for. The cases fix the 80-column, 24-row layout:
 * wrapping of long text, the cursor kept at column 80 after a full row, tab separators, scrolling
 * at the last row and which columns a print overwrites.
 */
#pragma once
// PRINT's rules (wrapping, scrolling, tab zones, what a row holds) on any
// screen: the plain one and the main window's memo run the same cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/cp1250.h"
#include "runtime/screen.h"
#include "support/stub_host.h"

namespace kalvera {

template <class ScreenType>
class PrintRules : public testing::Test {
 protected:
  // Reset comes before Install so each test starts from a blank 24-row screen. WrapTable and
  // TabZones call SetUp again for each row of their tables to get a fresh screen and the cursor at
  // 0,0.
  void SetUp() override {
    screen_.Reset();
    TheHost().screen.Install(&screen_);
    scrcursor.setcol(0);
    scrcursor.setrow(0);
  }
  // Removes the screen before screen_ is destroyed with the fixture, so the host is not left
  // holding a pointer to it.
  void TearDown() override { TheHost().screen.Remove(&screen_); }
  void At(int row, int col) {
    scrcursor.setrow(static_cast<std::uint8_t>(row));
    scrcursor.setcol(static_cast<std::uint8_t>(col));
  }
  // Fills a row to the 80 columns that every printed row is expected to have. s must be at most 80
  // letters.
  static std::string Pad(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

  ScreenType screen_;
  std::vector<int> pauses_;
  // Each pause PRINT requests is recorded here in milliseconds, so tests can compare the sequence.
  test::ScopedSleeper sleeper_{[this](int ms) { pauses_.push_back(ms); }};
};

TYPED_TEST_SUITE_P(PrintRules);

TYPED_TEST_P(PrintRules, EmptyTextPadsTheRowAndMovesOn) {
  this->At(5, 0);
  PRINT("", 0);
  // An empty PRINT with separator 0 writes a whole blank row and moves the cursor to column 0 of
  // the next row.
  EXPECT_EQ(this->screen_.Line(5), std::string(80, ' '));
  EXPECT_EQ(scrcursor.getrow(), 6);
  EXPECT_EQ(scrcursor.getcol(), 0);
  EXPECT_EQ(this->screen_.Count(), 24);
  EXPECT_TRUE(this->pauses_.empty());
}

// Where the cursor ends and what the rows hold after one PRINT.
TYPED_TEST_P(PrintRules, WrapTable) {
  struct Case {
    const char* name;
    int row, col;
    std::size_t length;
    std::uint8_t separator;
    int end_row, end_col;
    std::vector<std::size_t> filled;  // letters on rows row, row+1, ...
  };
  // In "10 at column 75", five letters fill columns 75 to 79 and five go on row 3. Separator 1
  // leaves the cursor at 3,5; separator 0 also ends the line, giving 4,0. In "160 at column 0", a
  // full last row keeps the cursor at column 80 of row 1 rather than moving to 2,0.
  const Case cases[] = {
      {"80 at column 0", 0, 0, 80, 1, 0, 80, {80}},
      {"81 at column 0", 0, 0, 81, 1, 1, 1, {80, 1}},
      {"10 at column 75, separator 1", 2, 75, 10, 1, 3, 5, {5, 5}},
      {"10 at column 75, separator 0", 2, 75, 10, 0, 4, 0, {5, 5}},
      {"200 at column 0", 0, 0, 200, 1, 2, 40, {80, 80, 40}},
      {"160 at column 0", 0, 0, 160, 1, 1, 80, {80, 80}},
  };
  for (const Case& c : cases) {
    this->SetUp();
    this->At(c.row, c.col);
    PRINT(std::string(c.length, 'x'), c.separator);
    EXPECT_EQ(scrcursor.getrow(), c.end_row) << c.name;
    EXPECT_EQ(scrcursor.getcol(), c.end_col) << c.name;
    for (std::size_t i = 0; i < c.filled.size(); ++i) {
      const std::string line = this->screen_.Line(c.row + static_cast<int>(i));
      ASSERT_EQ(line.size(), 80u) << c.name;
      // Only the first row starts at the starting column; later rows fill from column 0.
      // Everything right of the filled span must stay blank.
      const std::size_t from = i == 0 ? static_cast<std::size_t>(c.col) : 0;
      EXPECT_EQ(line.substr(from, c.filled[i]), std::string(c.filled[i], 'x')) << c.name << " row " << i;
      EXPECT_EQ(line.find_first_not_of(' ', from + c.filled[i]), std::string::npos) << c.name << " row " << i;
    }
  }
}

TYPED_TEST_P(PrintRules, FullLineThenEmptyAndNonEmptyPrints) {
  PRINT(std::string(80, 'a'), 1);
  PRINT("", 1);
  // After an 80-letter row the cursor stays at column 80, and an empty print with separator 1
  // leaves it there. The next non-empty print wraps first, so "b" lands on row 1.
  EXPECT_EQ(scrcursor.getrow(), 0);
  EXPECT_EQ(scrcursor.getcol(), 80);
  PRINT("b", 1);
  EXPECT_EQ(this->screen_.Line(1), this->Pad("b"));
  EXPECT_EQ(scrcursor.getrow(), 1);
  EXPECT_EQ(scrcursor.getcol(), 1);
}

TYPED_TEST_P(PrintRules, TabZones) {
  // Each pair is a start column and where an empty print with separator 2 leaves the cursor. A
  // column already at its target stays, and from column 73 the cursor goes to the next row.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {3, 8}, {8, 8}, {9, 10}, {72, 72}};
  for (const auto& [from, to] : cases) {
    this->SetUp();
    this->At(4, from);
    PRINT("", 2);
    EXPECT_EQ(scrcursor.getrow(), 4) << from;
    EXPECT_EQ(scrcursor.getcol(), to) << from;
  }
  this->At(4, 73);
  PRINT("", 2);
  EXPECT_EQ(scrcursor.getrow(), 5);
  EXPECT_EQ(scrcursor.getcol(), 0);
}

TYPED_TEST_P(PrintRules, ScrollsAtTheLastRowAlsoInsideAWrap) {
  for (int i = 0; i < 24; ++i) this->screen_.SetLine(i, "row" + std::to_string(i));
  this->At(23, 0);
  PRINT("last", 0);
  EXPECT_EQ(this->screen_.Count(), 24);
  EXPECT_EQ(this->screen_.Line(0), "row1");
  EXPECT_EQ(this->screen_.Line(22), this->Pad("last3"));  // only its own span is overwritten
  EXPECT_EQ(this->screen_.Line(23), "");
  EXPECT_EQ(scrcursor.getrow(), 23);
  EXPECT_EQ(scrcursor.getcol(), 0);

  this->At(22, 70);
  // 70 + 100 = 170 columns: 10 letters close row 22 and 80 fill row 23. The last 10 need a scroll
  // that moves everything up one, which is why the first two spans are checked on rows 21 and 22.
  PRINT(std::string(100, 'w'), 1);  // 10 on row 22, 80 on row 23, 10 after a scroll
  EXPECT_EQ(this->screen_.Count(), 24);
  EXPECT_EQ(this->screen_.Line(0), "row2");
  EXPECT_EQ(this->screen_.Line(21).substr(70), std::string(10, 'w'));
  EXPECT_EQ(this->screen_.Line(22), std::string(80, 'w'));
  EXPECT_EQ(this->screen_.Line(23), this->Pad(std::string(10, 'w')));
  EXPECT_EQ(scrcursor.getrow(), 23);
  EXPECT_EQ(scrcursor.getcol(), 10);
}

TYPED_TEST_P(PrintRules, OverwritesOnlyItsOwnSpan) {
  PRINT("0123456789ABCDEFGHIJ", 0);
  this->At(0, 10);
  PRINT("xyz", 1);
  // Only columns 10 to 12 change; the earlier letters on both sides stay.
  EXPECT_EQ(this->screen_.Line(0), this->Pad("0123456789xyzDEFGHIJ"));
}

TYPED_TEST_P(PrintRules, TheScreenTextEndsEveryLineWithABreak) {
  PRINT("hi", 0);
  const std::string text = this->screen_.Text();
  // All 24 rows end with CR LF. The printed row holds 80 letters plus the break, and the 23
  // untouched rows are just the break.
  EXPECT_EQ(text.size(), 82u + 23u * 2u);
  EXPECT_EQ(text.substr(0, 82), this->Pad("hi") + "\r\n");
}

TYPED_TEST_P(PrintRules, PausesAre300MsAndTheScreenShowsTheWholeText) {
  PRINT("  ...word", 0);
  // Each of the three leading dots costs a 300 ms pause, yet the screen still shows the spaces and
  // the dots.
  EXPECT_EQ(this->pauses_, (std::vector<int>{300, 300, 300}));
  EXPECT_EQ(this->screen_.Line(0), this->Pad("  ...word"));
}

// A letter is one byte in Windows-1250: one column.
TYPED_TEST_P(PrintRules, CzechLettersCountOneColumnEach) {
  // Utf8ToCp1250 makes the eight letters eight bytes, so the cursor ends at column 8.
  PRINT(Utf8ToCp1250("kroměříž"), 1);
  EXPECT_EQ(scrcursor.getcol(), 8);
  EXPECT_EQ(this->screen_.Line(0), this->Pad(Utf8ToCp1250("kroměříž")));
}

// Each test defined above with TYPED_TEST_P must appear in this list for the suite to be
// instantiated.
REGISTER_TYPED_TEST_SUITE_P(PrintRules, CzechLettersCountOneColumnEach, EmptyTextPadsTheRowAndMovesOn, WrapTable,
                            FullLineThenEmptyAndNonEmptyPrints, TabZones, ScrollsAtTheLastRowAlsoInsideAWrap,
                            OverwritesOnlyItsOwnSpan, TheScreenTextEndsEveryLineWithABreak,
                            PausesAre300MsAndTheScreenShowsTheWholeText);

}  // namespace kalvera

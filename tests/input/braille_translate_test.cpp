/*
 * Tests ChordToText, which turns a dot string into its text under the global BraillePrefix and
 * updates that prefix. Each Step gives a chord, the text expected and the prefix expected
 * afterwards. Type runs the steps in order, so a prefix set by one step applies to the next. SetUp
 * loads a small table with #cap and #num prefixes and clears the prefix; TearDown empties both
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/braille.h"

namespace kalvera {
namespace {

// A small table: the capital sign on dots 4 and 6 and a number prefix.
constexpr const char* kTable =
    "[prefixes]\r\n"
    "#cap=46\r\n"
    "#num=3456\r\n"
    "[characters]\r\n"
    "a=1\r\n"
    "b=12\r\n"
    "ch=1456\r\n"
    "[#cap]\r\n"
    "A=1\r\n"
    "B=12\r\n"
    "[#num]\r\n"
    "1=1\r\n"
    "2=12\r\n";

class ChordToTextTest : public testing::Test {
 protected:
  void SetUp() override {
    ReadBrailleTable(kTable);
    BraillePrefix.clear();
  }
  void TearDown() override {
    ReadBrailleTable("");
    BraillePrefix.clear();
  }
};

// prefix_after is "" when no prefix is pending after the chord.
struct Step {
  const char* chord;
  const char* text;
  const char* prefix_after;
};

void Type(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    EXPECT_EQ(ChordToText(step.chord), step.text) << "chord \"" << step.chord << "\"";
    EXPECT_EQ(BraillePrefix, step.prefix_after) << "after chord \"" << step.chord << "\"";
  }
}

TEST_F(ChordToTextTest, PlainCellsAndAMissingEntry) {
  Type({{"1", "a", ""}, {"12", "b", ""}, {"1456", "ch", ""}, {"2", "", ""}, {"", "", ""}});
}

TEST_F(ChordToTextTest, TheCapitalSignActsOnOneCharacter) {
  // "46" only sets #cap. The next "1" gives "A" and clears it, so the third "1" is a plain "a".
  Type({{"46", "", "#cap"}, {"1", "A", ""}, {"1", "a", ""}});
}

TEST_F(ChordToTextTest, AChordWithoutACapitalKeepsTheCapitalSignPending) {
  // "2" has no #cap entry, so it types nothing and #cap stays pending for "12", which gives "B".
  Type({{"46", "", "#cap"}, {"2", "", "#cap"}, {"12", "B", ""}});
}

// Unlike #cap, #num stays after a match, and also after "1456", which has no #num entry. Only the
// space bar types " " and clears it.
TEST_F(ChordToTextTest, AnotherPrefixStaysUntilTheSpaceBar) {
  Type({{"3456", "", "#num"},
        {"1", "1", "#num"},
        {"12", "2", "#num"},
        {"1456", "", "#num"},
        {" ", " ", ""},
        {"1", "a", ""}});
}

// A prefix chord does not combine with the pending prefix; it takes its place, in either
// direction.
TEST_F(ChordToTextTest, APrefixChordReplacesThePendingPrefix) {
  Type({{"3456", "", "#num"},
        {"46", "", "#cap"},
        {"1", "A", ""},
        {"46", "", "#cap"},
        {"3456", "", "#num"},
        {"12", "2", "#num"}});
}

TEST_F(ChordToTextTest, AnEmptyChordTypesNothingAndKeepsThePrefix) {
  Type({{"3456", "", "#num"}, {"", "", "#num"}, {"1", "1", "#num"}});
}

// With no table loaded the space bar still types a space and clears the pending prefix, while "1"
// neither types nor clears it.
TEST(ChordToTextWithoutTable, OnlyTheSpaceBarTypes) {
  ReadBrailleTable("");
  BraillePrefix = "#cap";
  EXPECT_EQ(ChordToText("1"), "");
  EXPECT_EQ(BraillePrefix, "#cap");
  EXPECT_EQ(ChordToText(" "), " ");
  EXPECT_EQ(BraillePrefix, "");
}

}  // namespace
}  // namespace kalvera

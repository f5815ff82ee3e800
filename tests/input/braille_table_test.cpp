/*
 * Tests how ReadBrailleTable parses a table text into the global BraillePrefixes and BrailleChars
 * arrays. It covers section headers, the split of entries at "=", the capacity limits, reloading,
 * and how LoadBrailleTable reads czech.kbt from the current folder and reports files it cannot
 * read. Prefixes() and Cells() copy the first Count entries into comparable vectors, so one
 * EXPECT_EQ checks a whole table. The fixture's TearDown loads an empty table, so parsed entries
 * never reach the next test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/braille.h"
#include "working_folder.h"

namespace kalvera {
namespace {

// One prefix as stored, e.g. name "#cap" with dots "46"; defaulted == lets a whole vector be
// compared.
struct Prefix {
  std::string name;
  std::string dots;
  bool operator==(const Prefix&) const = default;
};
// prefix is "" for entries from [characters] and the section name (e.g. "#cap") for entries from a
// prefix section.
struct Cell {
  std::string prefix;
  std::string text;
  std::string dots;
  bool operator==(const Cell&) const = default;
};

// Only slots below BraillePrefixCount are copied; slots past it are left out even when they still
// hold old values.
std::vector<Prefix> Prefixes() {
  std::vector<Prefix> prefixes;
  for (std::size_t i = 0; i < BraillePrefixCount; ++i)
    prefixes.push_back({BraillePrefixes[i].name, BraillePrefixes[i].dots});
  return prefixes;
}

// Cells copy the slots below BrailleCharCount the same way, keeping the file's order across
// sections.
std::vector<Cell> Cells() {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < BrailleCharCount; ++i)
    cells.push_back({BrailleChars[i].prefix, BrailleChars[i].text, BrailleChars[i].dots});
  return cells;
}

class BrailleTableTest : public testing::Test {
 protected:
  void TearDown() override { ReadBrailleTable(""); }
};

struct TableCase {
  const char* what;
  const char* file;
  std::vector<Prefix> prefixes;
  std::vector<Cell> cells;
};

TEST_F(BrailleTableTest, ReadsTheSectionsItKnows) {
  const TableCase cases[] = {
      {"lines before the first section are ignored",
       "a=1\r\n#cap=46\r\n[characters]\r\nb=12\r\n",
       {},
       {{"", "b", "12"}}},
      {"lines of the prefixes section that do not begin with # are ignored",
       "[prefixes]\r\ncap=46\r\n#cap=46\r\n\r\n x=1\r\n#num=3456\r\n",
       {{"#cap", "46"}, {"#num", "3456"}},
       {}},
      {"a section spelt with a capital letter is skipped",
       "[Characters]\r\na=1\r\n[characters]\r\nb=12\r\n[Prefixes]\r\n#cap=46\r\n",
       {},
       {{"", "b", "12"}}},
      {"sections with other names are skipped",
       "[info]\r\nx=1\r\n[characters]\r\nb=12\r\n[]\r\ny=2\r\n[\r\nz=3\r\n",
       {},
       {{"", "b", "12"}}},
      {"a prefix section's entries carry its name",
       "[#cap]\r\nA=1\r\n[characters]\r\na=1\r\n[#num]\r\n1=1\r\n",
       {},
       {{"#cap", "A", "1"}, {"", "a", "1"}, {"#num", "1", "1"}}},
      {"empty lines of a character section are skipped",
       "[characters]\r\n\r\na=1\r\n\r\nb=12\r\n",
       {},
       {{"", "a", "1"}, {"", "b", "12"}}},
      {"the entry splits at the first =",
       "[characters]\r\nch=1456\r\n==2356\r\nx=1=2\r\n",
       {},
       {{"", "ch", "1456"}, {"", "", "=2356"}, {"", "x", "1=2"}}},
      {"a line without = is both text and dots", "[characters]\r\n135\r\n", {}, {{"", "135", "135"}}},
      {"a second prefixes section starts the prefixes again",
       "[prefixes]\r\n#a=1\r\n#b=2\r\n[prefixes]\r\n#c=3\r\n",
       {{"#c", "3"}},
       {}},
      {"a header keeps everything between its first and last character",
       "[#cap ]\r\nA=1\r\n",
       {},
       {{"#cap ", "A", "1"}}},
      {"lines ending in LF alone and a last line without an end",
       "[prefixes]\n#cap=6\n[characters]\na=1\nb=12",
       {{"#cap", "6"}},
       {{"", "a", "1"}, {"", "b", "12"}}},
  };
  // Each case loads over the previous one, so the comparisons also show that a load leaves no
  // entry of the case before it.
  for (const TableCase& c : cases) {
    ReadBrailleTable(c.file);
    EXPECT_EQ(Prefixes(), c.prefixes) << c.what;
    EXPECT_EQ(Cells(), c.cells) << c.what;
  }
}

// Builds 12 prefixes, 200 plain cells and 100 more cells under [#p1], more than the arrays take.
// The assertions require the first ten prefixes to be kept. They also require the first 254 cells:
// all 200 plain ones, then c201 to c254 under #p1. Later lines are dropped, not written over
// earlier slots.
TEST_F(BrailleTableTest, NeverStoresPastTheLimits) {
  std::string file = "[prefixes]\r\n";
  for (int i = 1; i <= 12; ++i) file += "#p" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  file += "[characters]\r\n";
  for (int i = 1; i <= 200; ++i) file += "c" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  file += "[#p1]\r\n";
  for (int i = 201; i <= 300; ++i) file += "c" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  ReadBrailleTable(file);

  ASSERT_EQ(BraillePrefixCount, kMaxBraillePrefixes);
  EXPECT_EQ(BraillePrefixes.back().name, "#p10");
  ASSERT_EQ(BrailleCharCount, kMaxBrailleChars);
  EXPECT_EQ(BrailleChars[199].text, "c200");
  EXPECT_EQ(BrailleChars[200].prefix, "#p1");
  EXPECT_EQ(BrailleChars.back().text, "c254");
  // What was dropped cannot be typed; what was kept can.
  BraillePrefix = "#p1";
  // Dots "254" find the kept cell c254 under #p1, and "255" finds nothing because c255 was
  // dropped.
  EXPECT_EQ(ChordToText("254"), "c254");
  EXPECT_EQ(ChordToText("255"), "");
  // c11 has dots "11", but it is a plain [characters] entry. With #p1 pending, only #p1 entries
  // match, so nothing is typed and the prefix stays.
  EXPECT_EQ(ChordToText("11"), "");
  EXPECT_EQ(BraillePrefix, "#p1");
  BraillePrefix.clear();
}

// The second load must also blank the slots it no longer uses: cell 1 and prefix 0 held values
// from the first load.
TEST_F(BrailleTableTest, ASecondLoadLeavesNothingOfTheFirst) {
  ReadBrailleTable("[prefixes]\r\n#cap=6\r\n[characters]\r\na=1\r\nb=12\r\n");
  ReadBrailleTable("[characters]\r\nc=14\r\n");
  EXPECT_EQ(Prefixes(), std::vector<Prefix>{});
  EXPECT_EQ(Cells(), (std::vector<Cell>{{"", "c", "14"}}));
  EXPECT_EQ(BrailleChars[1].text, "");
  EXPECT_EQ(BraillePrefixes[0].name, "");
}

// LoadBrailleTable reads czech.kbt from the current folder, and its non-ASCII byte comes through
// as the same single byte.
TEST_F(BrailleTableTest, LoadsTheFileOfTheCurrentFolder) {
  const WorkingFolder folder;
  WorkingFolder::Write("czech.kbt", "[prefixes]\r\n#cap=6\r\n[characters]\r\n\x9A=156\r\n");
  LoadBrailleTable();
  EXPECT_EQ(Prefixes(), (std::vector<Prefix>{{"#cap", "6"}}));
  EXPECT_EQ(Cells(), (std::vector<Cell>{{"", "\x9A", "156"}}));
}

// Each case starts from a one-entry table and compares the exception's what() text. A load that
// returns normally is reported as a failure.
TEST_F(BrailleTableTest, AFileThatCannotBeReadIsAnError) {
  struct ErrorCase {
    const char* what;
    void (*make)();
    const char* message;
  };
  const ErrorCase cases[] = {
      {"no file", [] {}, "File not found"},
      {"a folder of that name", [] { QDir().mkdir("czech.kbt"); }, "File access denied"},
  };
  // A fresh WorkingFolder per case keeps the directory made by the second case from reaching other
  // cases.
  for (const ErrorCase& c : cases) {
    const WorkingFolder folder;
    ReadBrailleTable("[characters]\r\na=1\r\n");
    c.make();
    try {
      LoadBrailleTable();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace kalvera

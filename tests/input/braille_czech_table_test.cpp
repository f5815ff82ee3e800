/*
 * Tests the shipped czech.kbt. SetUp loads it from KALVERA_RUN_DIR or the current folder. The
 * file's raw bytes are checked for encoding and line ends, its prefix and character entries are
 * checked through BraillePrefixes and BrailleChars, and typing is checked through TypeKeys and
 * TypeChord. These two copy how the window captures a chord at the press and translates it at the
 * release.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "input/braille.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "working_folder.h"

namespace kalvera {
namespace {

// The cells of the Czech Braille code, and for the Slovak letters that the
// Czech code lacks the cells this table gives them.
struct Letter {
  // Held as UTF-8; the tests convert it with Utf8ToCp1250 before comparing, since the table types
  // Windows-1250 text.
  const char* utf8;
  // The dots are digits 1 to 6 in ascending order, the same form BrailleChord takes.
  const char* dots;
};
constexpr Letter kCzechLetters[] = {
    {"a", "1"},     {"á", "16"},   {"b", "12"},    {"c", "14"},    {"č", "146"},  {"d", "145"},   {"ď", "1456"},
    {"e", "15"},    {"é", "345"},  {"ě", "126"},   {"f", "124"},   {"g", "1245"}, {"h", "125"},   {"i", "24"},
    {"í", "34"},    {"j", "245"},  {"k", "13"},    {"l", "123"},   {"m", "134"},  {"n", "1345"},  {"ň", "1246"},
    {"o", "135"},   {"ó", "246"},  {"p", "1234"},  {"q", "12345"}, {"r", "1235"}, {"ř", "2456"},  {"s", "234"},
    {"š", "156"},   {"t", "2345"}, {"ť", "1256"},  {"u", "136"},   {"ú", "346"},  {"ů", "23456"}, {"v", "1236"},
    {"w", "12356"}, {"x", "1346"}, {"y", "13456"}, {"ý", "12346"}, {"z", "1356"}, {"ž", "2346"},
};
constexpr Letter kSlovakOnlyLetters[] = {
    {"ä", "45"}, {"ĺ", "46"}, {"ľ", "456"}, {"ľ", "123456"}, {"ô", "5"}, {"ŕ", "56"},
};
// The digits use the cells of a to j, so only the number sign before them makes them digits.
constexpr Letter kDigits[] = {{"1", "1"},   {"2", "12"},   {"3", "14"},  {"4", "145"}, {"5", "15"},
                              {"6", "124"}, {"7", "1245"}, {"8", "125"}, {"9", "24"},  {"0", "245"}};
constexpr Letter kPunctuation[] = {{".", "3"},  {",", "2"},  {"?", "26"},    {"!", "235"}, {":", "25"},
                                   {";", "23"}, {"-", "36"}, {"\"", "2356"}, {"(", "236"}, {")", "356"}};

// Every letter of the two alphabets (the digraphs ch, dz and dž are typed as
// their letters).
constexpr const char* kCzechAlphabet = "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž";
constexpr const char* kSlovakAlphabet = "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž";

constexpr int kCapitalSign[] = {'L'};                // dot 6
constexpr int kNumberSign[] = {'S', 'J', 'K', 'L'};  // dots 3456
constexpr int kDotKeys[] = {'F', 'D', 'S', 'J', 'K', 'L'};
constexpr int kSpaceBar[] = {32};

// QString upper-cases accented letters by Unicode before any conversion, e.g. "č" becomes "Č".
std::string Upper(const char* utf8) { return QString::fromUtf8(utf8).toUpper().toStdString(); }

// Holds the keys together and releases them, as the main window's handlers
// see it: capture at the key press, translate at the first release.
std::string TypeKeys(std::span<const int> keys) {
  ForgetHeldKeys();
  for (const int key : keys) NoteKeyDown(key);
  CaptureChord();
  ForgetHeldKeys();
  // BrailleChord is cleared after copying, so the next chord starts from nothing.
  const std::string chord = BrailleChord;
  BrailleChord.clear();
  // The prefix state lives in BraillePrefix between calls, so a prefix chord types "" and changes
  // what the next chord types.
  return ChordToText(chord);
}

std::string TypeChord(const std::string& dots) {
  std::vector<int> keys;
  // Subtracting '1' maps dots '1' to '6' onto indexes 0 to 5 of kDotKeys; for example, "146"
  // becomes F, J and L.
  for (const char dot : dots) keys.push_back(kDotKeys[dot - '1']);
  return TypeKeys(keys);
}

class ShippedBrailleTable : public testing::Test {
 protected:
  static std::string RunFolder() {
    const char* folder = std::getenv("KALVERA_RUN_DIR");
    // With no KALVERA_RUN_DIR the table is looked for in the current folder.
    return folder != nullptr ? folder : ".";
  }
  void SetUp() override {
    const WorkingFolder folder(QString::fromStdString(RunFolder()));
    LoadBrailleTable();
    BraillePrefix.clear();
  }
  void TearDown() override {
    ReadBrailleTable("");
    BraillePrefix.clear();
  }
};

TEST_F(ShippedBrailleTable, IsWindows1250WithCrLfLineEnds) {
  std::ifstream file(RunFolder() + "/czech.kbt", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_FALSE(bytes.empty());
  // Every LF must follow a CR and every CR must come before an LF, so a lone line end of either
  // kind fails at its byte.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
  // The final CRLF means the last line is ended too.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Windows-1250 text: š is 0x9A, not the two bytes of UTF-8.
  EXPECT_NE(bytes.find("\x9A=156\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC5\xA1"), std::string::npos);
}

TEST_F(ShippedBrailleTable, CapitalSignAndNumberSign) {
  bool capital = false;
  bool number = false;
  // capital holds only when the prefix named "#cap" has dots "6". The number sign is found by its
  // dots 3456 alone, whatever its name.
  for (std::size_t i = 0; i < BraillePrefixCount; ++i) {
    if (BraillePrefixes[i].name == "#cap") capital = BraillePrefixes[i].dots == "6";
    if (BraillePrefixes[i].dots == "3456") number = true;
  }
  EXPECT_TRUE(capital);
  EXPECT_TRUE(number);
}

TEST_F(ShippedBrailleTable, TypesEverySmallLetterAndItsCapital) {
  for (const std::span<const Letter> letters :
       {std::span<const Letter>(kCzechLetters), std::span<const Letter>(kSlovakOnlyLetters)}) {
    for (const Letter& letter : letters) {
      BraillePrefix.clear();  // a failure before must not spill into this letter
      EXPECT_EQ(TypeChord(letter.dots), Utf8ToCp1250(letter.utf8)) << letter.utf8;
      // The capital sign alone types nothing; the chord after it types the capital, and the one
      // after that types the small letter again.
      EXPECT_EQ(TypeKeys(kCapitalSign), "") << letter.utf8;
      EXPECT_EQ(TypeChord(letter.dots), Utf8ToCp1250(Upper(letter.utf8))) << letter.utf8;
      // The capital sign acts on one letter only.
      EXPECT_EQ(TypeChord(letter.dots), Utf8ToCp1250(letter.utf8)) << letter.utf8;
    }
  }
}

TEST_F(ShippedBrailleTable, TypesDigitsAfterTheNumberSignUntilTheSpaceBar) {
  // The number sign types nothing and keeps digits coming until the space bar, which types " " and
  // ends them, so "1" is "a" again.
  EXPECT_EQ(TypeKeys(kNumberSign), "");
  for (const Letter& digit : kDigits) EXPECT_EQ(TypeChord(digit.dots), digit.utf8);
  EXPECT_EQ(TypeKeys(kSpaceBar), " ");
  EXPECT_EQ(TypeChord("1"), "a");
}

TEST_F(ShippedBrailleTable, TypesThePunctuation) {
  for (const Letter& mark : kPunctuation) EXPECT_EQ(TypeChord(mark.dots), mark.utf8) << mark.utf8;
}

TEST_F(ShippedBrailleTable, CoversBothAlphabetsSmallAndCapital) {
  std::set<std::string> typed;
  // Collects every text the table can type, whatever its chord, so only coverage is checked here.
  for (std::size_t i = 0; i < BrailleCharCount; ++i) typed.insert(BrailleChars[i].text);
  for (const char* alphabet : {kCzechAlphabet, kSlovakAlphabet}) {
    const QString letters = QString::fromUtf8(alphabet);
    // Each letter of both alphabets is a single QChar, so iterating QChars visits whole letters.
    for (const QChar letter : letters) {
      const std::string small = Utf8ToCp1250(QString(letter).toStdString());
      const std::string capital = Utf8ToCp1250(QString(letter).toUpper().toStdString());
      EXPECT_TRUE(typed.contains(small)) << QString(letter).toStdString();
      EXPECT_TRUE(typed.contains(capital)) << QString(letter).toUpper().toStdString();
    }
  }
}

// Each pair of prefix and chord may appear only once among the character entries. A character
// entry whose chord is also a prefix's chord fails the test as well.
TEST_F(ShippedBrailleTable, NoEntryIsHiddenBehindAnother) {
  std::set<std::pair<std::string, std::string>> seen;
  std::set<std::string> prefix_chords;
  for (std::size_t i = 0; i < BraillePrefixCount; ++i) prefix_chords.insert(BraillePrefixes[i].dots);
  for (std::size_t i = 0; i < BrailleCharCount; ++i) {
    const brlchartype& entry = BrailleChars[i];
    EXPECT_TRUE(seen.insert({entry.prefix, entry.dots}).second) << "chord " << entry.dots << " twice";
    EXPECT_FALSE(prefix_chords.contains(entry.dots)) << "chord " << entry.dots << " is a prefix";
  }
}

}  // namespace
}  // namespace kalvera

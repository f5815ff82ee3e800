/*
 * Tests the key-names module: which Windows-1250 bytes count as capital letters, the CapitalPairs
 * table, loading a names file into the fixed EchoKeys slots, and the KeyName lookup over them. The
 * loader tests write fixture files into a temporary folder and read the loader's
 * std::runtime_error message through LoadError, where an empty string means the whole file was
 * read. EchoKeys is shared global state, so every loader test empties it in TearDown. The last
 * test changes the process's working folder and LanguageBase, and puts both back before checking.
 */
#include "speech/key_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QChar>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>

#include "platform/cp1250.h"
#include "base/resource_localizer.h"
#include "support/unprivileged.h"

namespace kalvera {
namespace {

// Converts one UTF-8 character and keeps only the first Windows-1250 byte, so it is meant for
// single characters.
unsigned char Byte(const char* utf8_character) { return static_cast<unsigned char>(Utf8ToCp1250(utf8_character)[0]); }

// Checks all 256 bytes against the list, so any byte outside it that counted as a capital would
// fail. The list includes Ö and Ü, while ß and § are not capitals.
TEST(IsCapitalLetter, AToZAndTheAccentedCapitalsOfCzechAndSlovakOnly) {
  const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + Utf8ToCp1250("ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ");
  for (int c = 0; c < 256; ++c) {
    const bool expected = capitals.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(IsCapitalLetter(static_cast<unsigned char>(c)), expected) << "byte " << c;
  }
  struct Case {
    const char* character;
    bool capital;
  };
  const Case cases[] = {{"Q", true},  {"Š", true},  {"Ž", true},  {"q", false},
                        {"š", false}, {"§", false}, {"1", false}, {"ß", false}};
  for (const Case& c : cases) EXPECT_EQ(IsCapitalLetter(Byte(c.character)), c.capital) << c.character;
}

// The 45 bytes are 22 small/capital pairs followed by one section sign. The loop stops when i + 1
// reaches the size, so its last pair is at indexes 42 and 43, and index 44 is checked separately.
TEST(CapitalPairs, EachSmallLetterIsFollowedByItsCapitalThenTheSectionSign) {
  ASSERT_EQ(CapitalPairs.size(), 45u);
  for (std::size_t i = 0; i + 1 < CapitalPairs.size(); i += 2) {
    const QChar small(static_cast<char16_t>(Cp1250ToCodePoint(static_cast<unsigned char>(CapitalPairs[i]))));
    const QChar capital(static_cast<char16_t>(Cp1250ToCodePoint(static_cast<unsigned char>(CapitalPairs[i + 1]))));
    EXPECT_TRUE(small.isLower()) << i;
    EXPECT_EQ(small.toUpper(), capital) << i;
  }
  EXPECT_EQ(CapitalPairs.back(), Utf8ToCp1250("§")[0]);
}

class KeyNamesLoader : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  void TearDown() override { EchoKeys.fill(echokeytype{}); }

  // Writes in binary mode so that \r\n and the raw Windows-1250 bytes reach the file as given. The
  // stream is closed when the function returns, so the file is complete before anything reads it.
  std::string Fixture(const std::string& bytes, const char* name = "names.kky") {
    const std::string path = folder_.filePath(name).toStdString();
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
  }
  // The error the loading ended with, or "" when it read the whole file.
  static std::string LoadError(const std::string& path) {
    // Only std::runtime_error is turned into a message; any other exception escapes and fails the
    // test.
    try {
      LoadKeyNamesFrom(path);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return {};
  }

  QTemporaryDir folder_;
};

// An expected slot: the byte key and its name as stored.
struct Slot {
  std::uint8_t key;
  const char* name;
};

struct LoadCase {
  const char* label;
  std::string file;
  std::string error;
  std::vector<Slot> filled;  // the first slots; all after them stay empty
};

// Keys are reduced to their low 8 bits: 321 becomes 65, -1 becomes 255, and 256 becomes 0. When a
// line holds a bad number, the load throws, and the slots filled before that line stay filled.
TEST_F(KeyNamesLoader, FillsSlotsInFileOrderUntilTheEndOrTheFirstBadNumber) {
  const LoadCase cases[] = {
      {"two names", "65=\xE1\n66=b\xE9\n", "", {{65, "\xE1"}, {66, "b\xE9"}}},
      {"low 8 bits of the number", "321=a\n-1=b\n256=c\n", "", {{65, "a"}, {255, "b"}, {0, "c"}}},
      {"hexadecimal", "0x41=a\n", "", {{65, "a"}}},
      {"windows line breaks, empty lines skipped", "\r\n65=a\r\n\r\n\n66=b\r\n", "", {{65, "a"}, {66, "b"}}},
      {"no break after the last line", "65=a", "", {{65, "a"}}},
      {"the name is all after the first equals sign", "61==\n32= \n9=a=b\n", "", {{61, "="}, {32, " "}, {9, "a=b"}}},
      {"a line without a name", "65=\n66\n", "", {{65, ""}, {66, ""}}},
      {"a word for a number", "65=a\nabc=x\n66=b\n", "'abc' is not a valid integer value", {{65, "a"}}},
      {"no number at all", "65=a\n=b\n", "'' is not a valid integer value", {{65, "a"}}},
      {"a number too long", "99999999999=x\n", "'99999999999' is not a valid integer value", {}},
      {"a fraction", "6.5=x\n", "'6.5' is not a valid integer value", {}},
      {"an empty file", "", "", {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Fills every slot with a non-empty value first, so the expected empty slots show that the
    // loader clears the whole table before reading.
    EchoKeys.fill(echokeytype{1, "left from before"});
    EXPECT_EQ(LoadError(Fixture(c.file)), c.error);
    for (std::size_t i = 0; i < EchoKeys.size(); ++i) {
      // Slots after the listed ones must hold key 0 and an empty name.
      const Slot expected = i < c.filled.size() ? c.filled[i] : Slot{0, ""};
      EXPECT_EQ(EchoKeys[i].key, expected.key) << "slot " << i;
      EXPECT_EQ(EchoKeys[i].name, expected.name) << "slot " << i;
    }
  }
}

TEST_F(KeyNamesLoader, StoresNoMoreThan256SlotsAndIgnoresTheLinesAfterThem) {
  std::string file;
  for (int line = 0; line < 300; ++line) file += std::to_string(line) + "=n" + std::to_string(line) + "\n";
  file += "not a number=x\n";
  EXPECT_EQ(LoadError(Fixture(file)), "");
  EXPECT_EQ(EchoKeys[0].name, "n0");
  EXPECT_EQ(EchoKeys[255].key, 255);
  EXPECT_EQ(EchoKeys[255].name, "n255");
  EXPECT_EQ(KeyName(4), "n4");  // line 260 has the same key and comes too late
}

// Both a missing file and a missing folder report "File not found"; a file that exists but cannot
// be read reports "File access denied".
TEST_F(KeyNamesLoader, AFileThatCannotBeReadStopsWithAnInputOutputError) {
  EXPECT_EQ(LoadError(folder_.filePath("missing.kky").toStdString()), "File not found");
  EXPECT_EQ(LoadError(folder_.filePath("no/folder.kky").toStdString()), "File not found");

  const std::string locked = Fixture("65=a\n", "locked.kky");
  // Lets every user enter the folder, so that only the file's own mode, 0200 (write-only for its
  // owner), blocks the reading.
  ASSERT_EQ(::chmod(folder_.path().toStdString().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0200), 0);
  std::string error;
  {
    // The read runs unprivileged inside this block, because a root process would read a 0200 file
    // regardless of its mode.
    const test::ScopedUnprivileged unprivileged;
    error = LoadError(locked);
  }
  EXPECT_EQ(error, "File access denied");

  // A folder with a file's name opens but cannot be read as a file, which gives the access error
  // rather than "File not found".
  ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.kky"));
  EXPECT_EQ(LoadError(folder_.filePath("folder.kky").toStdString()), "File access denied");
}

// With a duplicate key, the earlier slot answers. A key with no slot gives an empty name. Key 0
// matches the cleared slots, so it gives an empty name until a file names byte 0.
TEST_F(KeyNamesLoader, TheLookupTakesTheFirstSlotWithTheKey) {
  ASSERT_EQ(LoadError(Fixture("65=first\n66=b\n65=second\n")), "");
  EXPECT_EQ(KeyName('A'), "first");
  EXPECT_EQ(KeyName('B'), "b");
  EXPECT_EQ(KeyName('C'), "");
  EXPECT_EQ(KeyName(0), "");  // the empty slots hold key 0 and no name
  ASSERT_EQ(LoadError(Fixture("0=nothing\n")), "");
  EXPECT_EQ(KeyName(0), "nothing");
}

// KeyNamesFileName follows LanguageBase, and LoadKeyNames reads that name relative to the working
// folder. The results are saved in locals so the folder and the language can be restored before
// any check.
TEST_F(KeyNamesLoader, TheFileOfTheInterfaceLanguageIsReadFromTheWorkingFolder) {
  Fixture("65=ay\n", "english.kky");
  Fixture("65=\xE1\n", "czech.kky");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path().toStdString());
  LanguageBase = kEnglishLanguage;
  EXPECT_EQ(KeyNamesFileName(), "english.kky");
  LoadKeyNames();
  const std::string english = KeyName('A');
  LanguageBase = kCzechLanguage;
  LoadKeyNames();
  const std::string czech = KeyName('A');
  LanguageBase = kSlovakLanguage;
  const std::string slovak_error = LoadError(KeyNamesFileName());
  std::filesystem::current_path(before);
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(english, "ay");
  EXPECT_EQ(czech, "\xE1");
  EXPECT_EQ(slovak_error, "File not found");
}

}  // namespace
}  // namespace kalvera

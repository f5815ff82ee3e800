// The key-names files that ship with the program, as the build copied them
// into the folder the program runs from.
#include <gtest/gtest.h>

#include <QChar>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "platform/cp1250.h"
#include "speech/key_names.h"

namespace kalvera {
namespace {

// Gives the folder named by KALVERA_RUN_DIR, or an empty string when the variable is unset, which
// SetUp reports as a failure.
std::string RunFolder() {
  const char* folder = std::getenv("KALVERA_RUN_DIR");
  return folder != nullptr ? folder : "";
}

// The characters every file must name: what the keyboards of the three
// languages type and what the screen shows.
const std::string kEveryLanguage = Utf8ToCp1250(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \r"
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    "§¨´ˇ°€÷×ß¤łŁđĐ˘˛˙˝¸„“”‚‘’–—…«»");
// The Czech and Slovak letters as Windows-1250 bytes; english.kky must name both sets, each
// language's own file only its own.
const std::string kCzechLetters = Utf8ToCp1250("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
const std::string kSlovakLetters = Utf8ToCp1250("áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");

// One test parameter: the file's name inside the run folder, the Windows-1250 bytes it must name,
// and sample character/name pairs.
struct ShippedFile {
  const char* name;
  std::string required;
  // A few names that show the file speaks its language, in UTF-8.
  std::vector<std::pair<const char*, const char*>> spoken;
};

// Lets gtest print a parameter by its file name instead of dumping its bytes.
void PrintTo(const ShippedFile& file, std::ostream* out) { *out << file.name; }

class ShippedKeyNames : public testing::TestWithParam<ShippedFile> {
 protected:
  // Each test runs against the shared EchoKeys table that this load fills, so a file that fails to
  // load stops the test here.
  void SetUp() override {
    ASSERT_FALSE(RunFolder().empty()) << "KALVERA_RUN_DIR is not set";
    path_ = RunFolder() + "/" + GetParam().name;
    ASSERT_NO_THROW(LoadKeyNamesFrom(path_)) << path_;
  }
  // Empties every slot so that one language's names cannot answer lookups in the next test.
  void TearDown() override { EchoKeys.fill(echokeytype{}); }

  // Names are stored in Windows-1250; converting them back to UTF-8 lets them compare with the
  // UTF-8 strings of the parameter.
  std::string Name(unsigned char c) const { return Cp1250ToUtf8(KeyName(c)); }
  std::string path_;
};

// Reads the raw file rather than the loaded table, because the loader keeps only the first slot
// for a key and drops lines past the table's 256 slots.
TEST_P(ShippedKeyNames, FitsTheTableWithOneLinePerCharacter) {
  std::ifstream in(path_, std::ios::binary);
  std::set<int> keys;
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    ++lines;
    // The key is whatever precedes the first '=' on the line, parsed as a decimal number;
    // std::stoi throws on a line that starts with no number, which ends the test.
    const int key = std::stoi(line.substr(0, line.find('=')));
    EXPECT_TRUE(keys.insert(key).second) << "a second line for " << key << " would never be spoken";
    // A name must follow the '=', since a key with an empty name is never spoken.
    EXPECT_GT(line.size(), line.find('=') + 1) << "no name for " << key;
  }
  EXPECT_LE(lines, 256);
  EXPECT_GT(lines, 0);
}

TEST_P(ShippedKeyNames, NamesEveryCharacterOfItsKeyboard) {
  for (const char c : GetParam().required)
    EXPECT_NE(KeyName(static_cast<unsigned char>(c)), "") << "no name for '" << Cp1250ToUtf8(std::string(1, c)) << "'";
}

// Walks bytes 32 to 255 and skips the bytes that Windows-1250 maps to DEL or to the C1 range
// U+0080..U+009F.
TEST_P(ShippedKeyNames, NamesEveryPrintableCharacterOfWindows1250) {
  for (int c = 32; c < 256; ++c) {
    const char32_t code_point = Cp1250ToCodePoint(static_cast<unsigned char>(c));
    if (code_point == 127 || (code_point >= 0x80 && code_point < 0xA0)) continue;  // controls and the five gaps
    EXPECT_NE(KeyName(static_cast<unsigned char>(c)), "") << "no name for byte " << c;
  }
}

// For each byte that decodes to an upper-case letter, the lower-case form is mapped back to
// Windows-1250, and both bytes must have the same name. A result of '?' is treated as having no
// small letter in the code page.
TEST_P(ShippedKeyNames, ACapitalIsNamedLikeItsSmallLetter) {
  int pairs = 0;
  for (int c = 0; c < 256; ++c) {
    const QChar capital(static_cast<char16_t>(Cp1250ToCodePoint(static_cast<unsigned char>(c))));
    if (!capital.isUpper()) continue;
    const char small = CodePointToCp1250(capital.toLower().unicode());
    if (small == '?') continue;
    ++pairs;
    EXPECT_EQ(Name(static_cast<unsigned char>(c)), Name(static_cast<unsigned char>(small)))
        << Cp1250ToUtf8(std::string(1, static_cast<char>(c)));
  }
  EXPECT_GE(pairs, 26 + 22);  // A to Z and at least the Czech and Slovak capitals
}

// Each sample is one character: its first Windows-1250 byte is looked up, and the name is compared
// in UTF-8. For example, czech.kky must say "eř" for both ř and Ř.
TEST_P(ShippedKeyNames, SpeaksItsLanguage) {
  for (const auto& [character, name] : GetParam().spoken)
    EXPECT_EQ(Name(static_cast<unsigned char>(Utf8ToCp1250(character)[0])), name) << character;
}

// One instance per shipped file. The English file must cover the Czech and the Slovak letters,
// because either can be typed while English is the interface language.
INSTANTIATE_TEST_SUITE_P(
    Languages, ShippedKeyNames,
    testing::Values(
        ShippedFile{"czech.kky",
                    kEveryLanguage + kCzechLetters,
                    {{"ř", "eř"}, {"Ř", "eř"}, {"ů", "ů s kroužkem"}, {",", "čárka"}, {" ", "mezera"}, {"4", "čtyři"}}},
        ShippedFile{"english.kky",
                    kEveryLanguage + kCzechLetters + kSlovakLetters,
                    {{"h", "aitch"}, {"č", "c caron"}, {",", "comma"}, {" ", "space"}, {"4", "four"}}},
        ShippedFile{"slovak.kky",
                    kEveryLanguage + kSlovakLetters,
                    {{"ľ", "mäkké el"}, {"ô", "o s vokáňom"}, {",", "čiarka"}, {" ", "medzera"}, {"4", "štyri"}}}),
    [](const testing::TestParamInfo<ShippedFile>& param_info) {
      // Names each instance after the file up to its first dot, so "czech.kky" runs as "czech".
      const std::string file = param_info.param.name;
      return file.substr(0, file.find("."));
    });

}  // namespace
}  // namespace kalvera

/*
 * Checks the localized text table, which LocalText reads at LanguageBase plus an id. The texts
 * come back as Windows-1250 bytes, which Text converts to UTF-8 for the comparisons. The fixture
 * restores Czech after each test because LanguageBase is shared global state. The language list
 * and the buffer copy of LoadString are checked too.
 */
#include "base/resource_localizer.h"

#include <gtest/gtest.h>

#include "platform/cp1250.h"

namespace kalvera {
namespace {

class LocalTextTest : public testing::Test {
 protected:
  void TearDown() override { LanguageBase = kCzechLanguage; }
  // Sets the global base before the lookup, so any later lookup in the same test also uses this
  // base.
  static std::string Text(int base, int n) {
    LanguageBase = base;
    return Cp1250ToUtf8(LocalText(n));
  }
};

TEST_F(LocalTextTest, SampleTextsOfEachLanguage) {
  struct Case {
    int base;
    int n;
    const char* utf8;
  };
  const Case cases[] = {
      {1000, 0, "Čeština"},
      {2000, 0, "English"},
      {3000, 0, "Slovenčina"},
      {1000, 1, "Překladač Kalvera Basicu"},
      {2000, 1, "Kalvera Basic Interpreter"},
      {3000, 1, "Prekladač Kalvera Basicu"},
      {1000, 6, "Provedené změny se projeví až poté, co znovu spustíte program."},
      {3000, 6, "Vykonané zmeny sa prejavia až po najbližšom spustení programu."},
      {2000, 18, "The voice is turned off. You can turn it on in the Sounds dialog, menu Settings"},
      {1000, 24, "czech"},
      {2000, 24, "english"},
      {3000, 24, "slovak"},
      {1000, 25, "hotovo"},
      {2000, 25, "ready"},
      {3000, 32, "stĺpec"},
      {1000, 43, "Nelze nalézt hlas uvedený v ini souboru:"},
      {3000, 43, "Nie je možné nájsť hlas, uvedený v ini súbore:"},
      {1000, 46, "&Braillská klávesnice"},
      {2000, 46, "&Braille keyboard"},
      {3000, 46, "&Braillská klávesnica"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.base, c.n), c.utf8) << c.base << "+" << c.n;
}

TEST_F(LocalTextTest, EveryIdOfTheTableHasTextAndNothingOutsideIt) {
  for (const int base : {1000, 2000, 3000}) {
    // Ids 0 to 46 have text in every language. Id 47, negative ids and far ids give an empty
    // string.
    for (int n = 0; n < 47; ++n) EXPECT_FALSE(Text(base, n).empty()) << base << "+" << n;
    EXPECT_EQ(Text(base, 47), "");
    EXPECT_EQ(Text(base, -1), "");
    EXPECT_EQ(Text(base, 1000000), "");
  }
  // Base 4000 has no texts at all.
  for (int n = 0; n < 47; ++n) EXPECT_EQ(Text(4000, n), "") << n;
  // Only the sum of base and id matters: base 0 with id 1000 reaches the same text as base 1000
  // with id 0.
  EXPECT_EQ(Text(0, 1000), "Čeština");  // any integer may be asked for
}

TEST_F(LocalTextTest, TextsAreWindows1250Bytes) {
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(LocalText(29), "pr\xE1zdn\xFD \xF8\xE1" "dek");
}

TEST_F(LocalTextTest, LanguageListHoldsTheThreeLanguagesWhateverTheBase) {
  for (const int base : {1000, 2000, 3000, 4000}) {
    LanguageBase = base;
    // The stale entry shows that LanguageList replaces the vector's contents rather than appending
    // to them. The list comes out the same for every base, including 4000.
    std::vector<LanguageEntry> list{{"stale", 7}};
    LanguageList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Cp1250ToUtf8(list[0].first), "Čeština");
    EXPECT_EQ(list[0].second, 1000);
    EXPECT_EQ(list[1].first, "English");
    EXPECT_EQ(list[1].second, 2000);
    EXPECT_EQ(Cp1250ToUtf8(list[2].first), "Slovenčina");
    EXPECT_EQ(list[2].second, 3000);
  }
}

TEST_F(LocalTextTest, LoadStringHonoursTheBufferSize) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // A buffer of 4 receives 3 characters and a terminating NUL, and the call returns 3. A size of 0
  // copies nothing, and id 999, which lies outside every table, gives 0.
  EXPECT_EQ(LoadString(2001, buffer, 4), 3);
  EXPECT_STREQ(buffer, "Kal");
  EXPECT_EQ(LoadString(2001, buffer, 0), 0);
  EXPECT_EQ(LoadString(999, buffer, 4), 0);
}

}  // namespace
}  // namespace kalvera

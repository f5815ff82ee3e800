#include "platform/cp1250.h"

#include <gtest/gtest.h>

namespace kalvera {
namespace {

TEST(Cp1250, CzechAndSlovakLettersRoundTrip) {
  const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy; ĺľŕôä ÁČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ §";
  const std::string cp = Utf8ToCp1250(utf8);
  // One byte per letter: what the screen columns and MID$ count.
  EXPECT_EQ(cp.size(), 69u);
  EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
  EXPECT_EQ(Utf8ToCp1250("ž"), "\x9E");
  EXPECT_EQ(Utf8ToCp1250("Š"), "\x8A");
  EXPECT_EQ(Utf8ToCp1250("ř"), "\xF8");
}

TEST(Cp1250, EveryByteRoundTripsIncludingUndefinedOnes) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(one)), one) << b;
  }
}

TEST(Cp1250, UnmappableAndBrokenInputBecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1250("日本"), "??");
  EXPECT_EQ(Utf8ToCp1250("a\xC3"), "a?");        // cut-off sequence
  EXPECT_EQ(Utf8ToCp1250("\x80z"), "?z");        // stray continuation byte
  EXPECT_EQ(Utf8ToCp1250("\xC3(x"), "?(x");      // lead byte without its continuation
  EXPECT_EQ(Utf8ToCp1250("ß"), "\xDF");          // in the table, kept
}

}  // namespace
}  // namespace kalvera

/*
 * Checks how a language base picks its entry in the language list, and how a caption loses its
 * accelerator mark.
 */
#include "base/language_choice.h"

#include <gtest/gtest.h>

#include "platform/accelerator_text.h"

namespace kalvera {
namespace {

TEST(LanguageEntryIndex, TheBaseChoosesItsEntryWithinTheList) {
  struct Case {
    std::int32_t base;
    int count;
    int index;
  };
  // The expected index is base/1000 - 1 capped at count - 1: 2999 gives 1, and 4000 gives 3, which
  // is capped to 2. Bases below 1000, down to the most negative int, all give -1.
  const Case cases[] = {
      {1000, 3, 0},       {2000, 3, 1},
      {3000, 3, 2},       {4000, 3, 2},    // past the last entry: the last
      {2999, 3, 1},       {1999, 3, 0},    // integer division
      {999, 3, -1},       {0, 3, -1},      // nothing chosen
      {-1000, 3, -1},     {-5000, 3, -1},  // below -1 counts as -1
      {2000, 0, -1},                       // an empty list chooses nothing
      {2147483647, 3, 2}, {-2147483647 - 1, 3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageEntryIndex(c.base, c.count), c.index) << c.base << " of " << c.count;
}

TEST(WithoutAccelerator, DropsTheMarkAndKeepsADoubledOne) {
  // A single & is dropped and && becomes one &, but a trailing & with nothing after it stays.
  const std::pair<const char*, const char*> cases[] = {
      {"Povolit &hlas", "Povolit hlas"},
      {"&Ok", "Ok"},
      {"Zrušit", "Zrušit"},
      {"A && B", "A & B"},
      {"H&lasitost zvuků", "Hlasitost zvuků"},
      {"end&", "end&"},
      {"", ""},
  };
  for (const auto& [caption, plain] : cases)
    EXPECT_EQ(WithoutAccelerator(QString::fromUtf8(caption)), QString::fromUtf8(plain)) << caption;
}

}  // namespace
}  // namespace kalvera

/*
 * Checks ParseInteger32 against a table of inputs. Decimal text may carry a sign and surrounding
 * whitespace. Hex text with 0x or 0X is read as a 32-bit pattern. Anything out of range, partial
 * or not a number gives nullopt.
 */
#include "platform/profile/integer_text.h"

#include <gtest/gtest.h>

namespace kalvera {
namespace {

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

TEST(ParseInteger32, DecimalHexAndWhatIsNotANumber) {
  // "0xffffffff" gives -1 and "0x80000000" gives INT32_MIN, the bit pattern read as signed, while
  // decimal 2147483648 is rejected as out of range.
  const IntegerCase cases[] = {
      {"0", 0},
      {"1000", 1000},
      {"-2500", -2500},
      {"+7", 7},
      {" 42 ", 42},
      {"\t-1", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"0x10", 16},
      {"0X7d0", 2000},
      {"0xffffffff", -1},
      {"0x80000000", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},
      {"0xg", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"yes", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(ParseInteger32(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kalvera

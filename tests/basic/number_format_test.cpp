// How numbers print (ECMA-55 with 15 significant digits) and read back.
#include "basic/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace kalvera::basic {
namespace {

// The cases show the plain form is kept while 15 significant digits hold the value, the leading
// zero before the point is dropped, and minus zero prints as 0. For example, 123456789012345 has
// 15 digits and prints plainly, while 1e15 would need 16 and goes to 1E+15. Likewise 1e-15 fits in
// 15 places after the point, but 1e-16 does not.
TEST(BasicNumberFormat, ThePlainFormWhileItKeepsEveryDigitElseTheExponentForm) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-2.5, "-2.5"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {1.0 / 3, ".333333333333333"},
      {2.0 / 3, ".666666666666667"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {1e20, "1E+20"},
      {-2e30, "-2E+30"},
      {0.000001, ".000001"},
      {1e-15, ".000000000000001"},
      {1e-16, "1E-16"},
      {1.5e-7, ".00000015"},
      {3.5e-20, "3.5E-20"},
      {123456.789, "123456.789"},
      {DBL_MAX, "1.79769313486232E+308"},
      {0.1 + 0.2, ".3"},
  };
  // The value is streamed after the check so that a failing case names its number.
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
  std::string printed;
  // Each printed number gets a blank after it, and a non-negative one gets a blank where the sign
  // would be, so " 7 " and "-7 " join to " 7 -7 ".
  AppendPrintedNumber(printed, 7);
  AppendPrintedNumber(printed, -7);
  EXPECT_EQ(printed, " 7 -7 ");
}

// Blanks around the number and a sign before the digits are taken. A blank between the sign and
// the digits, a comma, or an exponent letter with no digits is refused.
TEST(BasicNumberFormat, ReadsNumericConstants) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const std::vector<Case> cases = {
      {"12", true, 12}, {" -1.5 ", true, -1.5}, {".5", true, 0.5}, {"1E3", true, 1000}, {"+2e-2", true, 0.02},
      {"", false, 0},   {"abc", false, 0},      {"1,2", false, 0}, {"1E", false, 0},    {"- 1", false, 0},
  };
  for (const Case& c : cases) {
    double value = 0;
    bool overflow = false;
    EXPECT_EQ(ParseNumber(c.text, value, overflow), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  double value = 0;
  bool overflow = false;
  // A number too large still reads as true, but it raises the overflow flag and is held at
  // DBL_MAX.
  EXPECT_TRUE(ParseNumber("1E999", value, overflow));
  EXPECT_TRUE(overflow);
  EXPECT_EQ(value, DBL_MAX);
  // LeadingNumber reads a number at the start after blanks and ignores what follows, giving 0 when
  // the text does not begin with a number.
  EXPECT_EQ(LeadingNumber("  42abc"), 42);
  EXPECT_EQ(LeadingNumber("x42"), 0);
}

}  // namespace
}  // namespace kalvera::basic

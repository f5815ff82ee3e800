/*
 * Converts between doubles and the text of BASIC numbers. AppendUnsigned produces the magnitude's
 * digits, either exactly for whole numbers or rounded to 15 significant digits and laid out as
 * plain or exponent form; FormatNumber and AppendPrintedNumber add the sign and spacing.
 * NumberLength measures a constant's shape, and Convert turns it into a double using the C locale.
 */
#include "basic/number_format.h"

#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kalvera::basic {

namespace {

constexpr int kDigits = 15;

void AppendUnsigned(std::string& out, double magnitude) {
  if (magnitude == 0.0) {
    out += '0';
    return;
  }
  // Integers of up to 15 digits print exactly and fast.
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(magnitude));
    out.append(buffer, result.ptr);
    return;
  }
  // The value rounded to 15 significant digits: d.dddddddddddddde±x.
  char buffer[40];
  // The %.14e format yields 15 significant digits. For 0.1 it gives "1.00000000000000e-01", so
  // digits is "1" after trailing zeros are trimmed and the exponent is -1.
  std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, magnitude);
  std::string digits;
  digits += buffer[0];
  const char* p = buffer + 2;  // after "d."
  while (*p != 'e') digits += *p++;
  const int exponent = std::atoi(p + 1);  // value = d.ddd * 10^exponent
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  // Decimal point position: value = 0.DIGITS * 10^point.
  const int point = exponent + 1;
  if (point >= count && point <= kDigits) {
    out += digits;
    out.append(static_cast<std::size_t>(point - count), '0');
  } else if (point > 0 && point < count) {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits, static_cast<std::size_t>(point));
  } else if (point <= 0 && count - point <= kDigits) {
    out += '.';
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  }
}

}  // namespace

std::string FormatNumber(double value) {
  std::string out;
  if (value < 0) out += '-';
  AppendUnsigned(out, std::fabs(value));
  return out;
}

void AppendPrintedNumber(std::string& out, double value) {
  // A positive value or zero takes a leading space where a negative value has its "-", so number
  // columns line up when printed.
  out += value < 0 ? '-' : ' ';
  AppendUnsigned(out, std::fabs(value));
  out += ' ';
}

namespace {

// The length of a numeric constant at the start of s (sign included), 0 when
// there is none.
std::size_t NumberLength(const char* s, std::size_t n) {
  std::size_t i = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t k = i + 1;
    if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < n && s[k] >= '0' && s[k] <= '9') {
      while (k < n && s[k] >= '0' && s[k] <= '9') ++k;
      i = k;
    }
  }
  return i;
}

double Convert(const char* s, std::size_t n, bool& overflow) {
  // The C locale's point, whatever locale the application set.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  std::string text(s, n);
  double value = strtod_l(text.c_str(), nullptr, c_locale);
  overflow = false;
  // Only overflow is flagged: a value too small for a double comes back from strtod as zero or a
  // subnormal, without any mark.
  if (std::isinf(value)) {
    overflow = true;
    value = value < 0 ? -DBL_MAX : DBL_MAX;
  }
  return value;
}

}  // namespace

bool ParseNumber(const std::string& text, double& value, bool& overflow) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  // The whole trimmed text must be one constant: "+.5" is accepted, while "1E", "." and "5 5"
  // return false and leave value unchanged.
  const std::size_t n = NumberLength(text.data() + begin, end - begin);
  if (n == 0 || n != end - begin) return false;
  value = Convert(text.data() + begin, n, overflow);
  return true;
}

// The text after the leading number is ignored, so "12ABC" gives 12 and "ABC" gives 0.
double LeadingNumber(const std::string& text) {
  std::size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  const std::size_t n = NumberLength(text.data() + begin, text.size() - begin);
  if (n == 0) return 0.0;
  bool overflow = false;
  return Convert(text.data() + begin, n, overflow);
}

}  // namespace kalvera::basic

#pragma once
// Small helpers of the operators and functions, shared by the run loop.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace kalvera::basic {

// AND, OR and NOT work on the value truncated toward zero to a 32-bit
// integer (held at the ends of its range), so that true (-1) and false (0)
// combine as expected.
inline std::int32_t ToInt32(double x) {
  const double t = std::trunc(x);
  if (!(t > -2147483648.0)) return INT32_MIN;  // NaN too
  if (t > 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(t);
}

// Strings compare by their Windows-1250 bytes, unsigned.
inline int CompareBytes(const std::string& a, const std::string& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace kalvera::basic

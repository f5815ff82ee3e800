#pragma once
// Numbers as PRINT and STR$ write them (ECMA-55 with 15 significant digits).
#include <string>

namespace kalvera::basic {

// "5", "-2.5", ".25", "1E+20", "1.5E-7": the shortest form that the standard
// allows, without the spaces.
std::string FormatNumber(double value);
// PRINT's form: a space or "-" first, a space after (" 5 ", "-2.5 ").
void AppendPrintedNumber(std::string& out, double value);

// Reads a numeric constant as INPUT, DATA and VAL take it: optional sign,
// digits with an optional point, an optional exponent. Spaces around are
// allowed. Returns false when the whole text is not one number. A value too
// large becomes the largest double with its sign, and overflow is set.
bool ParseNumber(const std::string& text, double& value, bool& overflow);
// VAL: the number at the start of the text (after spaces), 0 when none.
double LeadingNumber(const std::string& text);

}  // namespace kalvera::basic

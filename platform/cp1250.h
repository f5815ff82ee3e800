#pragma once
// Windows-1250 <-> UTF-8, used only where text leaves or enters the program
// (widgets, speech engines, the UTF-8 literals of the source).
#include <string>
#include <string_view>

namespace kalvera {

// A character that Windows-1250 cannot hold becomes '?'.
std::string Utf8ToCp1250(std::string_view utf8);
// The five bytes that Windows-1250 leaves undefined (and the arrow codes among
// them) map to the C1 controls U+0080..U+009F, so the round trip is lossless.
std::string Cp1250ToUtf8(std::string_view cp1250);
// One Windows-1250 byte for a Unicode code point, or '?' when there is none.
char CodePointToCp1250(char32_t code_point);
char32_t Cp1250ToCodePoint(unsigned char byte);

}  // namespace kalvera

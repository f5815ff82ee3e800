#pragma once
// The compiled-in string table behind LocalText.
#include <array>

namespace kalvera {

inline constexpr int kTextsPerLanguage = 47;
using LanguageTexts = std::array<const char*, kTextsPerLanguage>;

// Index 0 is Czech (base 1000), 1 English (2000), 2 Slovak (3000). UTF-8.
extern const std::array<LanguageTexts, 3> kInterfaceTexts;

}  // namespace kalvera

#pragma once
// Whole numbers as the settings and key-names files hold them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvera {

// A decimal number with an optional sign, or "0x"/"0X" and up to eight hex
// digits (read as 32 bits, so "0xFFFFFFFF" is -1). Blanks around the number are
// allowed; anything else, or a decimal out of the 32-bit range, gives nothing.
std::optional<std::int32_t> ParseInteger32(std::string_view text);

}  // namespace kalvera

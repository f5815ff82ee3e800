#pragma once
// The text of an INI file: "[section]" lines, each followed by "key=value"
// lines. Names are matched without regard to case; when a section or key
// appears twice, the first one counts.
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

// The value of key in section (blanks around it removed), or nothing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// The text with key set to value: replaced in place (the key keeps its
// spelling), else added after the last line of its section, else a new section
// at the end. Every other line stays as it was, in its order. Line breaks in
// the value become blanks, so a value can never add lines.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

}  // namespace kalvera

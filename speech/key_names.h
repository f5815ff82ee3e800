#pragma once
// The spoken names of characters, read from the key-names file of the
// interface language, and the capital-letter test.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvera {

// One key name: a Windows-1250 character code and the text spoken for it.
struct echokeytype {
  std::uint8_t key = 0;
  std::string name;  // Windows-1250
};

inline constexpr std::size_t kEchoKeySlots = 256;
// Filled from slot 0 in file order; the slots no line filled hold key 0 and no name.
extern std::array<echokeytype, kEchoKeySlots> EchoKeys;

// The accented letters, each small letter followed by its capital, then "§".
extern const std::string CapitalPairs;

// A to Z and the capitals of CapitalPairs.
bool IsCapitalLetter(unsigned char c);

// The file of the interface language: LocalText(24) + ".kky", read from the
// data folder (platform/file_places.h).
std::string KeyNamesFileName();
// Empties EchoKeys and fills it from KeyNamesFileName().
void LoadKeyNames();
// The same from any file. Each non-empty line is a number, "=" and a name; the
// low 8 bits of the number are the key. A file that cannot be read throws
// "File not found" (or another error of InputOutputErrorText), a line whose number
// is not a whole number throws "'<number part>' is not a valid integer value";
// the slots filled before stay filled. Lines past the 256th slot are ignored.
void LoadKeyNamesFrom(const std::string& path);

// The name in the first slot whose key is c, or "" when no slot has it.
const std::string& KeyName(unsigned char c);

}  // namespace kalvera

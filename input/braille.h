#pragma once
// Braille keyboard mode: the keys F, D, S, J, K and L are the dots 1 to 6 of a
// cell, pressed together as one chord; the table "czech.kbt" turns chords into
// text and knows prefix cells (such as the capital sign) that change the next cell.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/machine_state.h"

namespace kalvera {

// One prefix cell: its name (beginning with "#", such as "#cap") and its chord.
struct brlpreftype {
  std::string name;
  std::string dots;
};

// One character cell: the prefix it applies under (empty for plain cells),
// the text it types (Windows-1250, one or more characters) and its chord.
struct brlchartype {
  std::string prefix;
  std::string text;
  std::string dots;
};

inline constexpr std::size_t kMaxBraillePrefixes = 10;
inline constexpr std::size_t kMaxBrailleChars = 254;

// The tables, filled from the file at start and replaced whole by each load
// (no reset: they are data, not state); entries past the counts are empty.
struct BrailleTable {
  std::array<brlpreftype, kMaxBraillePrefixes> prefixes;
  std::uint8_t prefix_count = 0;
  std::array<brlchartype, kMaxBrailleChars> chars;
  std::uint8_t char_count = 0;
};
BrailleTable& LoadedBrailleTable();
extern std::array<brlpreftype, kMaxBraillePrefixes>& BraillePrefixes;
extern std::uint8_t& BraillePrefixCount;
extern std::array<brlchartype, kMaxBrailleChars>& BrailleChars;
extern std::uint8_t& BrailleCharCount;

// The chord being typed (dot digits in ascending order, "1" to "123456", " "
// for the space bar alone, or empty) and the pending prefix cell's name:
// parts of the input state (input/key_state.h).
extern std::string& BrailleChord;
extern std::string& BraillePrefix;

// At a key press: notes the dot keys held in BrailleChord. A key press with
// no dot key held ends a pending prefix.
void CaptureChord();
// The dot keys and the space bar: the keys a chord is made of.
bool IsChordKey(int virtual_key);
// At a key release: the text a chord types; a prefix chord types nothing and
// becomes the pending prefix.
std::string ChordToText(const std::string& chord);

// Reads "czech.kbt" from the data folder (platform/file_places.h); throws std::exception with a
// Windows-1250 message ("File not found", ...) when it cannot be read.
void LoadBrailleTable();
// Fills the tables from the bytes of a table file (CR LF or LF line ends).
void ReadBrailleTable(std::string_view file_bytes);

// The Braille keyboard switch of the main menu.
void braillekeyboarditemClick();

}  // namespace kalvera

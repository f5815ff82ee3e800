#include "input/braille.h"

#include <algorithm>

#include "input/key_state.h"

namespace kalvera {


namespace {
constexpr int kSpaceBarKey = 32;
// The virtual keys of dots 1 to 6.
constexpr std::array<int, 6> kDotKeys = {'F', 'D', 'S', 'J', 'K', 'L'};
constexpr std::string_view kCapitalPrefix = "#cap";
}  // namespace

bool IsChordKey(int virtual_key) {
  return virtual_key == kSpaceBarKey || std::find(kDotKeys.begin(), kDotKeys.end(), virtual_key) != kDotKeys.end();
}

void CaptureChord() {
  std::array<char, kDotKeys.size()> dots{};
  std::size_t dot_count = 0;
  for (std::size_t dot = 0; dot < kDotKeys.size(); ++dot)
    if (KeyHeld(kDotKeys[dot])) dots[dot_count++] = static_cast<char>('1' + dot);
  BrailleChord.assign(dots.data(), dot_count);
  if (dot_count > 0) return;
  if (KeyHeld(kSpaceBarKey)) BrailleChord = " ";
  BraillePrefix.clear();
}

std::string ChordToText(const std::string& chord) {
  // No chord was captured (a key that types no character was pressed inside it).
  if (chord.empty()) return {};
  if (chord == " ") {
    BraillePrefix.clear();
    return " ";
  }
  for (std::size_t i = 0; i < BraillePrefixCount; ++i) {
    if (BraillePrefixes[i].dots == chord) {
      BraillePrefix = BraillePrefixes[i].name;
      return {};
    }
  }
  for (std::size_t i = 0; i < BrailleCharCount; ++i) {
    const brlchartype& entry = BrailleChars[i];
    if (entry.dots == chord && entry.prefix == BraillePrefix) {
      // The capital sign acts on one character; other prefixes stay in force.
      if (BraillePrefix == kCapitalPrefix) BraillePrefix.clear();
      return entry.text;
    }
  }
  return {};
}

}  // namespace kalvera

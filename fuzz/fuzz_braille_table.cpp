// A Braille table of any bytes: the tables stay inside their sizes, every
// prefix chord becomes the pending prefix, every character chord types the
// text of the first entry for it, and reading the same bytes again gives the
// same tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch_file.h"
#include "input/braille.h"

namespace {

using namespace kalvera;

// A chord that is empty or a single space is left out of both loops below; only chords with other
// dots are checked against what ChordToText does with them.
bool TypesNothingSpecial(const std::string& dots) { return !dots.empty() && dots != " "; }

// Scans in table order and returns the earliest prefix with these dots, so when two prefixes share
// a chord the first one is the one the pending prefix must name.
const brlpreftype* FirstPrefixFor(const std::string& dots) {
  for (std::size_t i = 0; i < BraillePrefixCount; ++i)
    if (BraillePrefixes[i].dots == dots) return &BraillePrefixes[i];
  return nullptr;
}

const brlchartype* FirstCharacterFor(const std::string& prefix, const std::string& dots) {
  for (std::size_t i = 0; i < BrailleCharCount; ++i)
    if (BrailleChars[i].prefix == prefix && BrailleChars[i].dots == dots) return &BrailleChars[i];
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadBrailleTable(bytes);
  fuzz::Check(BraillePrefixCount <= kMaxBraillePrefixes, "too many prefixes");
  fuzz::Check(BrailleCharCount <= kMaxBrailleChars, "too many characters");

  for (std::size_t i = 0; i < BraillePrefixCount; ++i) {
    const brlpreftype& prefix = BraillePrefixes[i];
    fuzz::Check(prefix.name.starts_with("#"), "a prefix without #");
    if (!TypesNothingSpecial(prefix.dots)) continue;
    BraillePrefix.clear();
    fuzz::Check(ChordToText(prefix.dots).empty(), "a prefix chord typed text");
    // The search cannot come back null here, since this prefix has these dots and is found at the
    // latest at its own index.
    fuzz::Check(BraillePrefix == FirstPrefixFor(prefix.dots)->name, "a prefix chord set another prefix");
  }
  for (std::size_t i = 0; i < BrailleCharCount; ++i) {
    const brlchartype& entry = BrailleChars[i];
    // A character whose dots also form a prefix chord is skipped, as that chord sets a prefix
    // rather than typing text.
    if (!TypesNothingSpecial(entry.dots) || FirstPrefixFor(entry.dots) != nullptr) continue;
    // The entry's own prefix is made pending first, so ChordToText looks the chord up under it;
    // FirstCharacterFor then finds at least this entry.
    BraillePrefix = entry.prefix;
    fuzz::Check(ChordToText(entry.dots) == FirstCharacterFor(entry.prefix, entry.dots)->text,
                "a character chord typed another text");
  }
  // Cleared so that no pending prefix is left over from the checks.
  BraillePrefix.clear();

  // The second read of the same bytes is compared with the first; the counts are checked before
  // the entries, so both index loops stay within both tables.
  const auto prefixes = BraillePrefixes;
  const auto characters = BrailleChars;
  const auto prefix_count = BraillePrefixCount;
  const auto character_count = BrailleCharCount;
  ReadBrailleTable(bytes);
  fuzz::Check(prefix_count == BraillePrefixCount && character_count == BrailleCharCount,
              "a second read counts differently");
  for (std::size_t i = 0; i < prefix_count; ++i)
    fuzz::Check(prefixes[i].name == BraillePrefixes[i].name && prefixes[i].dots == BraillePrefixes[i].dots,
                "a second read gives other prefixes");
  for (std::size_t i = 0; i < character_count; ++i)
    fuzz::Check(characters[i].prefix == BrailleChars[i].prefix && characters[i].text == BrailleChars[i].text &&
                    characters[i].dots == BrailleChars[i].dots,
                "a second read gives other characters");
  return 0;
}

#pragma once
// The game's three numbered lists of towns, each town with its region.
#include <span>

namespace kalvera {

struct TownEntry {
  const char* town;    // UTF-8, lower case
  const char* region;  // UTF-8, the hint's text
};

// List 1 (50 towns), 2 (30) or 3 (20); any other number gives an empty list.
std::span<const TownEntry> TownList(int number);

}  // namespace kalvera

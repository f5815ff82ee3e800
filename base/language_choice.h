#pragma once
// The language dialog's logic, apart from its widgets.
#include <cstdint>

namespace kalvera {

// The radio entry that shows a language base: base / 1000 - 1, where anything
// below -1 means no entry and anything past the last entry means the last.
int LanguageEntryIndex(std::int32_t language_base, int entry_count);

// The dialog closed with OK: stores LanguageBase and, when the choice moved
// away from the entry it opened with, tells that a restart applies it.
void TakeLanguageChoice(int opened_index, int chosen_index);

}  // namespace kalvera

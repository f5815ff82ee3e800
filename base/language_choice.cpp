/*
 * Maps a language base to its radio entry in the language dialog and stores the confirmed choice,
 * with a notice when the entry changed.
 */
#include "base/language_choice.h"

#include <algorithm>

#include "base/resource_localizer.h"
#include "base/settings.h"
#include "host/host.h"

namespace kalvera {

int LanguageEntryIndex(std::int32_t language_base, int entry_count) {
  // The index is clamped to -1..entry_count-1: with 3 entries, 2000 gives 1, 9000 gives 2, and 0
  // or 500 gives -1.
  const int index = language_base / 1000 - 1;
  return std::max(-1, std::min(index, entry_count - 1));
}

void TakeLanguageChoice(int opened_index, int chosen_index) {
  // Saving happens even when the choice is unchanged.
  SaveLanguage();
  if (chosen_index != opened_index) ShowMessage(LocalText(6));
}

}  // namespace kalvera

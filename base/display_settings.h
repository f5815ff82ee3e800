#pragma once
// The display settings in the settings file, [display] zoom and scheme, and
// the first run that follows the desktop instead.
#include <optional>

#include "base/display_look.h"

namespace kalvera {

// The keys the file holds; a key that is missing or empty is nothing. A value
// that cannot be read (not a number, no zoom step, no scheme) gives its
// default.
struct StoredDisplayLook {
  std::optional<int> zoom_percent;
  std::optional<ColourScheme> scheme;
  friend bool operator==(const StoredDisplayLook&, const StoredDisplayLook&) = default;
};

StoredDisplayLook ReadStoredDisplayLook();
// Both keys at every change: the look the user last saw comes back as it was,
// even when the desktop's settings have changed since.
void SaveDisplayLook(const DisplayLook& look);

// At the main window's creation: the stored keys, and the desktop's look
// (the host's desktop part asks its settings service), or the default, for a
// key not stored, as in a file from a version that stored only the key
// changed. The desktop is asked only when a key is missing. Writes nothing.
void ReadDisplaySettings();

}  // namespace kalvera

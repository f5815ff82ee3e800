#pragma once
// The display settings in the settings file, [display] zoom and scheme, and
// the first run that follows the desktop instead.
#include <optional>

#include "base/display_look.h"

namespace kalvera {

// Nothing when the file holds neither key. A value that cannot be read (not a
// number, no zoom step, no scheme) gives its default.
std::optional<DisplayLook> ReadStoredDisplayLook();
void SaveDisplayZoom(int percent);
void SaveDisplayScheme(ColourScheme scheme);

// At the main window's creation: the stored look, or with nothing stored the
// desktop's (the host's desktop part asks its settings service), or the
// default. Writes nothing.
void ReadDisplaySettings();

}  // namespace kalvera

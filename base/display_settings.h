#pragma once
// The display settings in the settings file, [display] zoom and scheme, and
// the first run that follows the desktop instead.
#include <functional>
#include <optional>

#include "base/display_look.h"

namespace kalvera {

// Nothing when the file holds neither key. A value that cannot be read (not a
// number, no zoom step, no scheme) gives its default.
std::optional<DisplayLook> ReadStoredDisplayLook();
void SaveDisplayZoom(int percent);
void SaveDisplayScheme(ColourScheme scheme);

// How the desktop's settings service is asked (installed by the windows);
// empty where there is none.
extern std::function<DesktopPreferences()> ReadDesktopPreferences;

// At the main window's creation: the stored look, or with nothing stored the
// desktop's, or the default. Writes nothing.
void ReadDisplaySettings();

}  // namespace kalvera

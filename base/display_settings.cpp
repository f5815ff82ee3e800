/*
 * Reads and writes the [display] zoom and scheme keys of the settings file, and at start merges
 * them with the desktop's preferences into the look in force. A stored key always wins over the
 * desktop. The desktop is consulted only when at least one key is missing, and the merged look
 * reaches the windows through Display.SetLook.
 */
#include "base/display_settings.h"

#include <string_view>

#include "base/settings.h"
#include "host/host.h"

namespace kalvera {

namespace {

constexpr std::string_view kDisplay = "display";
constexpr std::string_view kZoom = "zoom";
constexpr std::string_view kScheme = "scheme";

// A key that is absent or empty counts as not held, so its field stays nullopt and the desktop can
// fill it in.
bool Holds(const IniFile& settings, std::string_view key) { return !settings.ReadString(kDisplay, key, "").empty(); }

}  // namespace

StoredDisplayLook ReadStoredDisplayLook() {
  const IniFile settings = SettingsFile();
  const DisplayLook defaults;
  StoredDisplayLook stored;
  if (Holds(settings, kZoom)) {
    const int zoom = settings.ReadInteger(kDisplay, kZoom, kNormalZoom);
    // A number that is not one of kZoomSteps, for example 175, becomes 100 instead of nullopt.
    stored.zoom_percent = IsZoomStep(zoom) ? zoom : defaults.zoom_percent;
  }
  if (Holds(settings, kScheme))
    stored.scheme = SchemeFromNumber(settings.ReadInteger(kDisplay, kScheme, 0)).value_or(defaults.scheme);
  return stored;
}

void SaveDisplayLook(const DisplayLook& look) {
  const IniFile settings = SettingsFile();
  settings.WriteInteger(kDisplay, kZoom, look.zoom_percent);
  settings.WriteInteger(kDisplay, kScheme, static_cast<int>(look.scheme));
}

void ReadDisplaySettings() {
  const StoredDisplayLook stored = ReadStoredDisplayLook();
  DisplayLook look;
  // With both keys stored, the default look is used as the base, because both of its fields get
  // overwritten anyway.
  if (!stored.zoom_percent || !stored.scheme)
    look = LookFromDesktop(TheHost().desktop.Get().ReadDesktopPreferences());
  look.zoom_percent = stored.zoom_percent.value_or(look.zoom_percent);
  look.scheme = stored.scheme.value_or(look.scheme);
  Display.SetLook(look);
}

}  // namespace kalvera

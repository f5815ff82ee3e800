#include "base/display_settings.h"

#include <string_view>

#include "base/settings.h"
#include "host/host.h"

namespace kalvera {

namespace {

constexpr std::string_view kDisplay = "display";
constexpr std::string_view kZoom = "zoom";
constexpr std::string_view kScheme = "scheme";

bool Holds(const IniFile& settings, std::string_view key) { return !settings.ReadString(kDisplay, key, "").empty(); }

}  // namespace

std::optional<DisplayLook> ReadStoredDisplayLook() {
  const IniFile settings = SettingsFile();
  if (!Holds(settings, kZoom) && !Holds(settings, kScheme)) return std::nullopt;
  DisplayLook look;
  const int zoom = settings.ReadInteger(kDisplay, kZoom, kNormalZoom);
  if (IsZoomStep(zoom)) look.zoom_percent = zoom;
  look.scheme = SchemeFromNumber(settings.ReadInteger(kDisplay, kScheme, 0)).value_or(look.scheme);
  return look;
}

void SaveDisplayZoom(int percent) { SettingsFile().WriteInteger(kDisplay, kZoom, percent); }

void SaveDisplayScheme(ColourScheme scheme) {
  SettingsFile().WriteInteger(kDisplay, kScheme, static_cast<int>(scheme));
}

void ReadDisplaySettings() {
  if (const std::optional<DisplayLook> stored = ReadStoredDisplayLook()) {
    Display.SetLook(*stored);
  } else {
    Display.SetLook(LookFromDesktop(TheHost().desktop.Get().ReadDesktopPreferences()));
  }
}

}  // namespace kalvera

#pragma once
// The desktop's reading preferences, asked of its settings service on the
// session bus (the portal's org.freedesktop.portal.Settings).
#include <optional>

namespace kalvera {

// What the service says, where it says it.
struct DesktopPreferences {
  std::optional<double> text_scaling_factor;  // GNOME's large text: 1.0 normal
  std::optional<bool> high_contrast;
  std::optional<bool> prefers_dark;  // the desktop's colour scheme asks for dark
};

// Nothing at all without a session bus or a settings service; waits at most
// about a second for all the answers together.
DesktopPreferences ReadDesktopPreferencesFromBus();

}  // namespace kalvera

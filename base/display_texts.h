#pragma once
// The texts of the display commands, in a table of their own beside the
// numbered interface texts, in the language of LanguageBase.
#include <string>

#include "base/display_look.h"

namespace kalvera {

enum class DisplayText : int {
  kViewMenu,
  kZoomIn,
  kZoomOut,
  kNormalSize,
  kNextScheme,
  kFullScreen,
  kBrailleDisplay = 11,  // after the announcements in the table
};

// Windows-1250; "" under a language the table does not hold.
std::string DisplayTextOf(DisplayText text);
// "150 procent", "150 percent": what is said when the size changes.
std::string ZoomAnnouncement(int percent);
// "žlutá na černé", "yellow on black".
std::string SchemeName(ColourScheme scheme);

}  // namespace kalvera

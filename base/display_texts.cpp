/*
 * Holds the display commands' texts in Czech, English and Slovak and returns the one for the
 * interface language, converted by TextOfLanguage. DisplayText values index the table directly.
 * The zoom announcement and the four scheme names sit at fixed indexes between kFullScreen (5) and
 * kBrailleDisplay (11), so those indexes and the enum must change together.
 */
#include "base/display_texts.h"

#include <array>

#include "base/resource_localizer.h"
#include "platform/cp1250.h"

namespace kalvera {

namespace {

constexpr int kDisplayTextCount = 12;
// Index 6 is the percent announcement and 7..10 are the scheme names in ColourScheme order, which
// is why kBrailleDisplay is 11.
constexpr int kPercentText = 6;
constexpr int kFirstSchemeName = 7;
using Texts = std::array<const char*, kDisplayTextCount>;

// clang-format off
// Czech, English, Slovak (UTF-8 here). "%1" stands for the number.
constexpr std::array<Texts, 3> kTexts = {{
    {{"&Zobrazení", "Z&většit písmo", "Z&menšit písmo", "&Normální velikost", "Další &barevné schéma",
      "&Celá obrazovka", "%1 procent", "černá na bílé", "bílá na černé", "žlutá na černé", "černá na žluté",
      "&Braillský řádek"}},
    {{"&View", "Zoom &in", "Zoom &out", "&Normal size", "Next &colour scheme",
      "&Full screen", "%1 percent", "black on white", "white on black", "yellow on black", "black on yellow",
      "&Braille display"}},
    {{"&Zobrazenie", "Z&väčšiť písmo", "Z&menšiť písmo", "&Normálna veľkosť", "Ďalšia &farebná schéma",
      "&Celá obrazovka", "%1 percent", "čierna na bielej", "biela na čiernej", "žltá na čiernej", "čierna na žltej",
      "&Braillovský riadok"}},
}};
// clang-format on

std::string TextAt(int index) {
  // The index reaches the table unchecked, so it must lie in 0..11.
  return TextOfLanguage(kTexts, static_cast<std::size_t>(index));
}

}  // namespace

std::string DisplayTextOf(DisplayText text) { return TextAt(static_cast<int>(text)); }

std::string ZoomAnnouncement(int percent) {
  std::string text = TextAt(kPercentText);
  const std::size_t at = text.find("%1");
  // Only the first "%1" is replaced: ZoomAnnouncement(150) gives "150 percent" in English. Under
  // an unknown language the empty text has no "%1" and stays empty.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(percent));
  return text;
}

// Scheme k maps to index 7 + k, so kYellowOnBlack (2) reads index 9.
std::string SchemeName(ColourScheme scheme) { return TextAt(kFirstSchemeName + static_cast<int>(scheme)); }

}  // namespace kalvera

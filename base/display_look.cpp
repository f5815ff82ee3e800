/*
 * Works out zoom steps, colour schemes and WCAG contrast for the text screen, and keeps the look
 * in force in the global Display. SetZoom, SetScheme and Reset all build a whole DisplayLook and
 * pass it to SetLook, so the one listener hears each change of the look. ZoomStepUp and
 * ZoomStepDown binary-search kZoomSteps, so that table must stay sorted ascending, while
 * NearestZoomStep scans it in order. LookFromDesktop turns the desktop's optional preferences into
 * a starting DisplayLook.
 */
#include "base/display_look.h"

#include <algorithm>
#include <cmath>

namespace kalvera {

DisplayLookState Display;

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // Turns one sRGB channel into linear light: 0..255 is scaled to 0..1, then values up to 0.04045
  // take the linear segment and the rest take the 2.4 power curve, so 0 gives 0 and 255 gives 1.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

bool IsZoomStep(int percent) { return std::ranges::find(kZoomSteps, percent) != kZoomSteps.end(); }

int ZoomStepUp(int percent) {
  // upper_bound finds the first step strictly above percent, so 125 and 130 both go to 150, and
  // 400 or more stays at 400.
  const auto next = std::ranges::upper_bound(kZoomSteps, percent);
  return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int ZoomStepDown(int percent) {
  // lower_bound finds the first step at or above percent, and the one before it is the step down:
  // 150 and 130 both go to 125, and 100 or less stays at 100.
  const auto at_or_above = std::ranges::lower_bound(kZoomSteps, percent);
  return at_or_above == kZoomSteps.begin() ? kZoomSteps.front() : *(at_or_above - 1);
}

int NearestZoomStep(double factor) {
  // NaN or infinity would break every distance comparison, so such a factor falls back to 100 %.
  if (!std::isfinite(factor)) return kNormalZoom;
  const double percent = factor * 100.0;
  int best = kZoomSteps.front();
  for (const int step : kZoomSteps)
    if (std::abs(step - percent) < std::abs(best - percent)) best = step;
  return best;
}

SchemeColours ColoursOf(ColourScheme scheme) {
  constexpr Rgb kBlack{0, 0, 0};
  constexpr Rgb kWhite{255, 255, 255};
  constexpr Rgb kYellow{255, 255, 0};
  switch (scheme) {
    case ColourScheme::kWhiteOnBlack:
      return {kWhite, kBlack};
    case ColourScheme::kYellowOnBlack:
      return {kYellow, kBlack};
    case ColourScheme::kBlackOnYellow:
      return {kBlack, kYellow};
    case ColourScheme::kBlackOnWhite:
      // kBlackOnWhite, and any value outside the enum, leaves the switch and gets black on white
      // below.
      break;
  }
  return {kBlack, kWhite};
}

ColourScheme NextScheme(ColourScheme scheme) {
  // The modulo wraps kBlackOnYellow (3) back to 0, kBlackOnWhite. This depends on the enum values
  // running 0..kColourSchemeCount-1.
  return static_cast<ColourScheme>((static_cast<int>(scheme) + 1) % kColourSchemeCount);
}

std::optional<ColourScheme> SchemeFromNumber(int number) {
  if (number < 0 || number >= kColourSchemeCount) return std::nullopt;
  return static_cast<ColourScheme>(number);
}

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The 0.05 keeps the denominator above zero. Black and white give 1.05 / 0.05 = 21, and swapping
  // a and b gives the same ratio.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void DisplayLookState::SetLook(const DisplayLook& look) {
  look_ = look;
  // The listener fires on every call, even when the new look equals the old one.
  if (listener_) listener_();
}

void DisplayLookState::SetZoom(int percent) {
  DisplayLook look = look_;
  // Any int is stored as it is; checking it against kZoomSteps is left to the caller.
  look.zoom_percent = percent;
  SetLook(look);
}

void DisplayLookState::SetScheme(ColourScheme scheme) {
  DisplayLook look = look_;
  look.scheme = scheme;
  SetLook(look);
}

DisplayLook LookFromDesktop(const DesktopPreferences& desktop) {
  DisplayLook look;
  if (desktop.text_scaling_factor) look.zoom_percent = NearestZoomStep(*desktop.text_scaling_factor);
  // An unset preference counts as false, so high contrast on a light or unknown desktop keeps
  // black on white.
  if (desktop.high_contrast.value_or(false) && desktop.prefers_dark.value_or(false))
    look.scheme = ColourScheme::kWhiteOnBlack;
  return look;
}

}  // namespace kalvera

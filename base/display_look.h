#pragma once
// How the text screen looks: its size in steps of percent and its colour
// scheme, the contrast arithmetic behind the schemes, and the look in force.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/desktop_preferences.h"

namespace kalvera {

inline constexpr std::array<int, 7> kZoomSteps = {100, 125, 150, 200, 250, 300, 400};
inline constexpr int kNormalZoom = 100;

bool IsZoomStep(int percent);
// The next step up or down; the last or first step stays where it is. A value
// between steps goes to the neighbouring step in that direction.
int ZoomStepUp(int percent);
int ZoomStepDown(int percent);
// The step nearest to a scaling factor (1.5 -> 150); ties go to the smaller step.
int NearestZoomStep(double factor);

enum class ColourScheme : int { kBlackOnWhite, kWhiteOnBlack, kYellowOnBlack, kBlackOnYellow };
inline constexpr int kColourSchemeCount = 4;
inline constexpr std::array<ColourScheme, kColourSchemeCount> kColourSchemes = {
    ColourScheme::kBlackOnWhite, ColourScheme::kWhiteOnBlack, ColourScheme::kYellowOnBlack,
    ColourScheme::kBlackOnYellow};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct SchemeColours {
  Rgb text;
  Rgb background;
};

SchemeColours ColoursOf(ColourScheme scheme);
// After the last scheme comes the first.
ColourScheme NextScheme(ColourScheme scheme);
// The scheme with this stored number, nothing for a number that names none.
std::optional<ColourScheme> SchemeFromNumber(int number);

// WCAG 2: the relative luminance of an sRGB colour (0 black .. 1 white) and
// the contrast ratio of two colours (1 .. 21), lighter over darker.
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

struct DisplayLook {
  int zoom_percent = kNormalZoom;
  ColourScheme scheme = ColourScheme::kBlackOnWhite;
  friend bool operator==(const DisplayLook&, const DisplayLook&) = default;
};

// The look in force, owned by the user's settings. The windows listen and
// show every change.
class DisplayLookState {
 public:
  const DisplayLook& Look() const { return look_; }
  void SetLook(const DisplayLook& look);
  void SetZoom(int percent);
  void SetScheme(ColourScheme scheme);
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
  // Back to 100 % black on white (the listener stays).
  void Reset() { SetLook(DisplayLook{}); }

 private:
  DisplayLook look_;
  std::function<void()> listener_;
};

extern DisplayLookState Display;

// The look a first run starts from: the scaling factor to the nearest step;
// high contrast gives white on black on a dark desktop, else black on white.
DisplayLook LookFromDesktop(const DesktopPreferences& desktop);

}  // namespace kalvera

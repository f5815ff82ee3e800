/*
 * Checks the display look helpers: stepping the zoom through fixed steps, mapping a scaling factor
 * to a step, the contrast ratio of two colours, the cycle of colour schemes, the look derived from
 * desktop preferences and the listener of the state holder. Each table-driven test streams its
 * input into the failure message, so a failing row names itself.
 */
#include "base/display_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace kalvera {
namespace {

struct StepCase {
  int from;
  int up;
  int down;
};

TEST(ZoomSteps, UpAndDownGoToTheNeighbouringStepAndStopAtTheEnds) {
  // A value between steps goes to its neighbours, so 175 goes up to 200 and down to 150. The ends
  // clamp: 400 stays at 400 going up, 50 goes to 100 both ways and 900 goes to 400 both ways.
  const StepCase cases[] = {
      {100, 125, 100}, {125, 150, 100}, {150, 200, 125}, {200, 250, 150}, {250, 300, 200},
      {300, 400, 250}, {400, 400, 300}, {175, 200, 150}, {50, 100, 100},  {900, 400, 400},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(ZoomStepUp(c.from), c.up) << c.from;
    EXPECT_EQ(ZoomStepDown(c.from), c.down) << c.from;
  }
  for (const int step : kZoomSteps) EXPECT_TRUE(IsZoomStep(step)) << step;
  for (const int other : {0, 99, 101, 175, 401}) EXPECT_FALSE(IsZoomStep(other)) << other;
}

struct FactorCase {
  double factor;
  int step;
};

TEST(ZoomSteps, AScalingFactorGoesToTheNearestStep) {
  // 1.7 maps to 150 because 170 is 20 from 150 but 30 from 200, while 1.8 is nearer 200. A finite
  // 10.0 gives the top step 400, but infinity, NaN and negative factors all fall back to 100.
  const FactorCase cases[] = {
      {1.0, 100},
      {1.25, 125},
      {1.5, 150},
      {1.7, 150},
      {1.8, 200},
      {2.0, 200},
      {3.5, 300},
      {0.5, 100},
      {10.0, 400},
      {-2.0, 100},
      {std::numeric_limits<double>::quiet_NaN(), 100},
      {std::numeric_limits<double>::infinity(), 100},
  };
  for (const FactorCase& c : cases) EXPECT_EQ(NearestZoomStep(c.factor), c.step) << c.factor;
}

struct ContrastCase {
  Rgb a;
  Rgb b;
  double ratio;
};

// Figures of the WCAG's own examples and of common checkers.
TEST(Contrast, TheWcagFormula) {
  // Each pair is also checked in reverse order, so the ratio must not depend on which colour is
  // the text.
  const ContrastCase cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},   {{255, 255, 255}, {255, 255, 255}, 1.0},
      {{255, 255, 0}, {0, 0, 0}, 19.56},    {{119, 119, 119}, {255, 255, 255}, 4.48},
      {{0, 0, 255}, {255, 255, 255}, 8.59},
  };
  for (const ContrastCase& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
  EXPECT_DOUBLE_EQ(RelativeLuminance({0, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(RelativeLuminance({255, 255, 255}), 1.0);
}

TEST(ColourSchemes, EachHasTheEnhancedContrastAndNextGoesRoundAllOfThem) {
  std::set<int> seen;
  ColourScheme scheme = ColourScheme::kBlackOnWhite;
  // Stepping NextScheme kColourSchemeCount times must visit each scheme once and land back on the
  // first, which checks both the length of the cycle and that no scheme is skipped. Each scheme
  // must also reach a ratio of at least 7.
  for (int i = 0; i < kColourSchemeCount; ++i) {
    const SchemeColours colours = ColoursOf(scheme);
    EXPECT_GE(ContrastRatio(colours.text, colours.background), 7.0) << static_cast<int>(scheme);
    seen.insert(static_cast<int>(scheme));
    scheme = NextScheme(scheme);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kColourSchemeCount));
  EXPECT_EQ(scheme, ColourScheme::kBlackOnWhite);
  EXPECT_EQ(ColoursOf(ColourScheme::kBlackOnWhite).background, (Rgb{255, 255, 255}));
  EXPECT_EQ(ColoursOf(ColourScheme::kYellowOnBlack).text, (Rgb{255, 255, 0}));
  EXPECT_EQ(ColoursOf(ColourScheme::kBlackOnYellow).background, (Rgb{255, 255, 0}));
  // Scheme numbers are the ones stored in settings: 3 is black on yellow, and 4 and -1 give no
  // scheme.
  EXPECT_EQ(SchemeFromNumber(3), ColourScheme::kBlackOnYellow);
  EXPECT_EQ(SchemeFromNumber(4), std::nullopt);
  EXPECT_EQ(SchemeFromNumber(-1), std::nullopt);
}

struct DesktopCase {
  const char* name;
  DesktopPreferences desktop;
  DisplayLook look;
};

TEST(LookFromDesktop, LargeTextAndHighContrast) {
  // High contrast changes the scheme only on a dark desktop, where it becomes white on black; a
  // light desktop keeps black on white. A factor of 2.2 goes to the nearest step, 200.
  const DesktopCase cases[] = {
      {"nothing said", {}, {100, ColourScheme::kBlackOnWhite}},
      {"large text", {1.5, std::nullopt, std::nullopt}, {150, ColourScheme::kBlackOnWhite}},
      {"high contrast on a light desktop", {1.0, true, false}, {100, ColourScheme::kBlackOnWhite}},
      {"high contrast on a dark desktop", {2.2, true, true}, {200, ColourScheme::kWhiteOnBlack}},
      {"dark without high contrast", {1.0, false, true}, {100, ColourScheme::kBlackOnWhite}},
  };
  for (const DesktopCase& c : cases) EXPECT_EQ(LookFromDesktop(c.desktop), c.look) << c.name;
}

TEST(DisplayLookState, EveryChangeIsHeard) {
  // SetZoom, SetScheme and Reset must reach the listener exactly three times in all, so Reset
  // notifies once rather than once per field.
  DisplayLookState state;
  int heard = 0;
  state.SetListener([&heard] { ++heard; });
  state.SetZoom(200);
  state.SetScheme(ColourScheme::kYellowOnBlack);
  EXPECT_EQ(state.Look(), (DisplayLook{200, ColourScheme::kYellowOnBlack}));
  state.Reset();
  EXPECT_EQ(state.Look(), DisplayLook{});
  EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace kalvera

#include "base/display_settings.h"

#include <gtest/gtest.h>

#include <set>

#include "base/display_texts.h"
#include "base/resource_localizer.h"
#include "platform/cp1250.h"
#include "support/settings_sandbox.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

using test::ReadSettingsFile;
using test::WriteSettingsFile;

class DisplaySettings : public testing::Test {
 protected:
  void SetUp() override { Display.Reset(); }
  void TearDown() override {
    Display.Reset();
    LanguageBase = kCzechLanguage;
  }
};

struct StoredCase {
  const char* file;
  StoredDisplayLook stored;
};

// A key missing or empty is not stored; a value that cannot be read gives its
// default, and the other key is still read.
TEST_F(DisplaySettings, TheKeysStoredAndTheirValues) {
  using S = ColourScheme;
  const StoredCase cases[] = {
      {"", {}},
      {"[voice]\r\nvoiceallowed=1\r\n[display]\r\nother=3\r\n", {}},
      {"[display]\nzoom=\nscheme=\n", {}},
      {"[display]\nzoom=150\n", {150, std::nullopt}},
      {"[display]\nscheme=3\n", {std::nullopt, S::kBlackOnYellow}},
      {"[Display]\nZOOM=300\nScheme=2\n", {300, S::kYellowOnBlack}},
      {"[display]\nzoom=large\nscheme=1\n", {100, S::kWhiteOnBlack}},
      {"[display]\nzoom=175\n", {100, std::nullopt}},
      {"[display]\nzoom=-200\n", {100, std::nullopt}},
      {"[display]\nzoom=99999999999\n", {100, std::nullopt}},
      {"[display]\nzoom=200\nscheme=4\n", {200, S::kBlackOnWhite}},
      {"[display]\nscheme=yellow\n", {std::nullopt, S::kBlackOnWhite}},
      {"[display]\nzoom=0x96\n", {150, std::nullopt}},
  };
  for (const StoredCase& c : cases) {
    WriteSettingsFile(c.file);
    const StoredDisplayLook stored = ReadStoredDisplayLook();
    EXPECT_EQ(stored.zoom_percent, c.stored.zoom_percent) << c.file;
    EXPECT_EQ(stored.scheme, c.stored.scheme) << c.file;
  }
}

struct SaveCase {
  const char* before;
  DisplayLook look;
  const char* after;
};

// Every change stores both keys, in a section of their own, replacing what a
// version that stored one key at a time left.
TEST_F(DisplaySettings, BothKeysWrittenAtEveryChange) {
  using S = ColourScheme;
  const SaveCase cases[] = {
      {"[voice]\r\nvoiceallowed=1\r\n",
       {250, S::kBlackOnYellow},
       "[voice]\r\nvoiceallowed=1\r\n[display]\r\nzoom=250\r\nscheme=3\r\n"},
      {"[display]\r\nscheme=2\r\n", {200, S::kYellowOnBlack}, "[display]\r\nscheme=2\r\nzoom=200\r\n"},
      {"[display]\r\nzoom=100\r\n", {100, S::kWhiteOnBlack}, "[display]\r\nzoom=100\r\nscheme=1\r\n"},
  };
  for (const SaveCase& c : cases) {
    WriteSettingsFile(c.before);
    SaveDisplayLook(c.look);
    EXPECT_EQ(ReadSettingsFile(), c.after) << c.before;
    EXPECT_EQ(ReadStoredDisplayLook(), (StoredDisplayLook{c.look.zoom_percent, c.look.scheme})) << c.before;
  }
}

// The desktop of the cases below: large text, dark high contrast.
constexpr DesktopPreferences kDarkLargeDesktop{2.0, true, true};

struct StartCase {
  const char* name;
  const char* file;  // nullptr: no settings file (the cases without one come first)
  bool desktop_service;
  int asked;  // times the service was asked
  DisplayLook look;
};

// What is stored wins. A key not stored (from a version that stored only the
// key changed) comes from the desktop's service, which is asked only then;
// without one it is the default. Reading never writes.
TEST_F(DisplaySettings, AtStartTheStoredKeysAndTheDesktopsForTheRest) {
  using S = ColourScheme;
  const StartCase cases[] = {
      {"first run under a dark desktop with large text", nullptr, true, 1, {200, S::kWhiteOnBlack}},
      {"no desktop service", nullptr, false, 0, {100, S::kBlackOnWhite}},
      {"no display settings yet", "[voice]\nvoiceallowed=1\n", true, 1, {200, S::kWhiteOnBlack}},
      {"both stored", "[display]\nzoom=150\nscheme=0\n", true, 0, {150, S::kBlackOnWhite}},
      {"only the size stored", "[display]\nzoom=100\n", true, 1, {100, S::kWhiteOnBlack}},
      {"only the scheme stored", "[display]\nscheme=2\n", true, 1, {200, S::kYellowOnBlack}},
      {"an empty size is not stored", "[display]\nzoom=\nscheme=3\n", true, 1, {200, S::kBlackOnYellow}},
      {"a size that cannot be read", "[display]\nzoom=large\n", true, 1, {100, S::kWhiteOnBlack}},
      {"only the size, no desktop service", "[display]\nzoom=300\n", false, 0, {300, S::kBlackOnWhite}},
      {"only the scheme, no desktop service", "[display]\nscheme=1\n", false, 0, {100, S::kWhiteOnBlack}},
  };
  for (const StartCase& c : cases) {
    if (c.file != nullptr) WriteSettingsFile(c.file);
    const std::string before = ReadSettingsFile();
    Display.SetZoom(400);  // whatever was in force before
    // Without a service the desktop's part is the default one, which answers nothing.
    std::optional<test::ScopedDesktop> desktop;
    if (c.desktop_service) desktop.emplace(kDarkLargeDesktop);
    ReadDisplaySettings();
    EXPECT_EQ(Display.Look(), c.look) << c.name;
    EXPECT_EQ(desktop ? desktop->asked : 0, c.asked) << c.name;
    EXPECT_EQ(ReadSettingsFile(), before) << c.name;
  }
}

// The new texts are in a table of their own, in every language; the numbered
// table still ends at 46.
TEST_F(DisplaySettings, TextsInThreeLanguages) {
  for (const int base : {1000, 2000, 3000}) {
    LanguageBase = base;
    for (const DisplayText text : {DisplayText::kViewMenu, DisplayText::kZoomIn, DisplayText::kZoomOut,
                                   DisplayText::kNormalSize, DisplayText::kNextScheme, DisplayText::kFullScreen})
      EXPECT_FALSE(DisplayTextOf(text).empty()) << base << " " << static_cast<int>(text);
    std::set<std::string> names;
    for (const ColourScheme scheme : kColourSchemes) names.insert(SchemeName(scheme));
    EXPECT_EQ(names.size(), kColourSchemes.size()) << base;
    for (int n = 47; n < 60; ++n) EXPECT_EQ(LocalText(n), "") << base + n;
  }
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(ZoomAnnouncement(150), "150 procent");
  EXPECT_EQ(Cp1250ToUtf8(SchemeName(ColourScheme::kYellowOnBlack)), "žlutá na černé");
  LanguageBase = kEnglishLanguage;
  EXPECT_EQ(ZoomAnnouncement(400), "400 percent");
  EXPECT_EQ(SchemeName(ColourScheme::kBlackOnYellow), "black on yellow");
  LanguageBase = kSlovakLanguage;
  EXPECT_EQ(Cp1250ToUtf8(DisplayTextOf(DisplayText::kZoomIn)), "Z&väčšiť písmo");
  LanguageBase = 4000;
  EXPECT_EQ(ZoomAnnouncement(200), "");
  EXPECT_EQ(SchemeName(ColourScheme::kBlackOnWhite), "");
}

}  // namespace
}  // namespace kalvera

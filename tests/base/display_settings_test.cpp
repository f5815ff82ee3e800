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

TEST_F(DisplaySettings, NothingStoredWithoutTheSectionOrItsKeys) {
  EXPECT_EQ(ReadStoredDisplayLook(), std::nullopt);
  WriteSettingsFile("[voice]\r\nvoiceallowed=1\r\n[display]\r\nother=3\r\n");
  EXPECT_EQ(ReadStoredDisplayLook(), std::nullopt);
}

TEST_F(DisplaySettings, WrittenInASectionOfTheirOwnAndReadBack) {
  WriteSettingsFile("[voice]\r\nvoiceallowed=1\r\n");
  SaveDisplayZoom(250);
  SaveDisplayScheme(ColourScheme::kBlackOnYellow);
  EXPECT_EQ(ReadSettingsFile(), "[voice]\r\nvoiceallowed=1\r\n[display]\r\nzoom=250\r\nscheme=3\r\n");
  EXPECT_EQ(ReadStoredDisplayLook(), (DisplayLook{250, ColourScheme::kBlackOnYellow}));
}

struct StoredCase {
  const char* file;
  DisplayLook look;
};

// A value that cannot be read gives its default; the other key is still read.
TEST_F(DisplaySettings, AValueThatCannotBeReadGivesTheDefault) {
  const StoredCase cases[] = {
      {"[display]\nzoom=150\n", {150, ColourScheme::kBlackOnWhite}},
      {"[Display]\nZOOM=300\nScheme=2\n", {300, ColourScheme::kYellowOnBlack}},
      {"[display]\nzoom=large\nscheme=1\n", {100, ColourScheme::kWhiteOnBlack}},
      {"[display]\nzoom=175\n", {100, ColourScheme::kBlackOnWhite}},
      {"[display]\nzoom=-200\n", {100, ColourScheme::kBlackOnWhite}},
      {"[display]\nzoom=99999999999\n", {100, ColourScheme::kBlackOnWhite}},
      {"[display]\nzoom=200\nscheme=4\n", {200, ColourScheme::kBlackOnWhite}},
      {"[display]\nscheme=yellow\n", {100, ColourScheme::kBlackOnWhite}},
      {"[display]\nzoom=0x96\n", {150, ColourScheme::kBlackOnWhite}},
  };
  for (const StoredCase& c : cases) {
    WriteSettingsFile(c.file);
    EXPECT_EQ(ReadStoredDisplayLook(), c.look) << c.file;
  }
}

struct StartCase {
  const char* name;
  const char* file;  // nullptr: no settings file (the cases without one come first)
  bool desktop_service;
  int asked;  // times the service was asked
  DisplayLook look;
};

// What is stored wins; with nothing stored the desktop's service is asked
// where there is one. Reading never writes.
TEST_F(DisplaySettings, AtStartTheStoredLookOrTheDesktopsOrTheDefault) {
  const StartCase cases[] = {
      {"first run under a desktop with large text", nullptr, true, 1, {150, ColourScheme::kWhiteOnBlack}},
      {"no desktop service", nullptr, false, 0, {100, ColourScheme::kBlackOnWhite}},
      {"no display settings yet", "[voice]\nvoiceallowed=1\n", true, 1, {150, ColourScheme::kWhiteOnBlack}},
      {"stored", "[display]\nzoom=200\n", true, 0, {200, ColourScheme::kBlackOnWhite}},
  };
  for (const StartCase& c : cases) {
    if (c.file != nullptr) WriteSettingsFile(c.file);
    const std::string before = ReadSettingsFile();
    Display.SetZoom(400);  // whatever was in force before
    // Without a service the desktop's part is the default one, which answers nothing.
    std::optional<test::ScopedDesktop> desktop;
    if (c.desktop_service) desktop.emplace(DesktopPreferences{1.5, true, true});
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

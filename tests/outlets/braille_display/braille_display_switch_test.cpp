// The Braille display switch of the Settings menu: on unless stored off,
// stored at each change, followed by the display's connection, named in the
// three languages.
#include <gtest/gtest.h>

#include <QAction>
#include <cstdlib>
#include <string>

#include "base/display_texts.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "outlets/braille_display/brlapi_display.h"
#include "platform/cp1250.h"
#include "shell/main_window.h"
#include "support/settings_sandbox.h"
#include "input/working_folder.h"

namespace kalvera {
namespace {

// Finds the switch by its object name; the result is null when the form has no such child.
QAction* SwitchOf(const TForm1& form) { return form.findChild<QAction*>("brailledisplayitem"); }

TEST(BrailleDisplaySwitch, OnUnlessStoredOffAndEachChangeIsStoredAndFollowed) {
  // The form reads and writes its settings file in the current folder, so the test moves to the
  // folder named by KALVERA_RUN_DIR and moves back when the test ends.
  const WorkingFolder folder(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR")));
  {
    TForm1 form;
    QAction* item = SwitchOf(form);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(BrailleDisplayOn());
    // Each trigger flips the check, so from on the steps give off, on, off, and after each one the
    // settings file must already hold the matching brailledisplay line.
    for (const bool on : {false, true, false}) {
      item->trigger();
      EXPECT_EQ(item->isChecked(), on);
      EXPECT_EQ(BrailleDisplayOn(), on);
      EXPECT_NE(test::ReadSettingsFile().find(on ? "brailledisplay=1" : "brailledisplay=0"), std::string::npos)
          << test::ReadSettingsFile();
    }
  }
  // The first form is gone, so this new one must read the value stored last, which is off.
  TForm1 restarted;
  EXPECT_FALSE(SwitchOf(restarted)->isChecked()) << "stored off, it starts off";
  EXPECT_FALSE(BrailleDisplayOn());
  // Turns the switch on again, which also stores it as on.
  SwitchOf(restarted)->trigger();
}

TEST(BrailleDisplaySwitch, NamedInEachLanguage) {
  struct Case {
    int language;
    const char* utf8;
  };
  const Case cases[] = {{kCzechLanguage, "&Braillský řádek"}, {2000, "&Braille display"}, {3000, "&Braillovský riadok"}};
  // LanguageBase is shared by all tests, so it is saved here and put back after the loop.
  const int saved = LanguageBase;
  for (const Case& c : cases) {
    LanguageBase = c.language;
    // DisplayTextOf gives Windows-1250 bytes, which are turned into UTF-8 before they are
    // compared.
    EXPECT_EQ(Cp1250ToUtf8(DisplayTextOf(DisplayText::kBrailleDisplay)), c.utf8);
  }
  LanguageBase = saved;
}

}  // namespace
}  // namespace kalvera

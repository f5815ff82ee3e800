/*
 * Tests the braille keyboard switch on the main window. Triggering the menu action flips the
 * shared BrailleKeys flag, the main menu's checked state and the action's check mark together, and
 * each change is written to the settings file. A newly built window reads the switch back, loads
 * the table and clears any pending prefix. The fixture builds a TForm1 inside the run folder named
 * by KALVERA_RUN_DIR. TearDown resets the shared globals, because they outlive each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <cstdlib>

#include "input/braille.h"
#include "base/main_menu.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "support/settings_sandbox.h"
#include "working_folder.h"

namespace kalvera {
namespace {

// The main window started from the run folder, so it finds its data files.
class BrailleSwitch : public testing::Test {
 protected:
  // folder_ is declared before form_, so it is constructed first and the window is built after it.
  BrailleSwitch() : folder_(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR"))) {}
  // BrailleKeys and BraillePrefix are globals that outlive the fixture, so later tests start with
  // the mode off and no prefix pending.
  void TearDown() override {
    BrailleKeys = false;
    BraillePrefix.clear();
  }
  WorkingFolder folder_;
  TForm1 form_;
};

TEST_F(BrailleSwitch, TheMenuItemTurnsTheModeOnAndOff) {
  QAction* item = form_.Action(MenuItem::braillekeyboarditem);
  ASSERT_FALSE(BrailleKeys);
  // The four triggers alternate on and off, and each one must move all three views of the switch
  // in step.
  for (const bool on : {true, false, true, false}) {
    item->trigger();
    EXPECT_EQ(BrailleKeys, on);
    EXPECT_EQ(MainMenu.Checked(MenuItem::braillekeyboarditem), on);
    EXPECT_EQ(item->isChecked(), on);
  }
}

TEST_F(BrailleSwitch, SwitchingOffAndOnKeepsThePendingPrefix) {
  QAction* item = form_.Action(MenuItem::braillekeyboarditem);
  item->trigger();
  // With the run folder's table, chord "6" types nothing and leaves a prefix pending; the next
  // assertion shows it is "#cap". The two triggers between switch the mode off and on again, and
  // the prefix must survive them so that chord "1" then gives "A".
  EXPECT_EQ(ChordToText("6"), "");
  item->trigger();
  item->trigger();
  EXPECT_EQ(BraillePrefix, "#cap");
  EXPECT_EQ(ChordToText("1"), "A");
}

TEST_F(BrailleSwitch, EachSwitchIsWrittenToTheSettingsFile) {
  QAction* item = form_.Action(MenuItem::braillekeyboarditem);
  item->trigger();
  // The file is read again after every trigger, so each check sees what that trigger wrote.
  EXPECT_NE(test::ReadSettingsFile().find("[keyboard]"), std::string::npos);
  EXPECT_NE(test::ReadSettingsFile().find("braillekeys=1"), std::string::npos);
  item->trigger();
  EXPECT_NE(test::ReadSettingsFile().find("braillekeys=0"), std::string::npos);
}

TEST(BrailleAtStart, TheSwitchSurvivesARestart) {
  const WorkingFolder folder(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR")));
  // In each round the first window sets the switch to `on` and is destroyed at the end of the
  // inner block. BrailleKeys is then set to the opposite, so only the second window's start-up can
  // bring it back to `on`.
  for (const bool on : {true, false}) {
    {
      TForm1 before;
      if (before.Action(MenuItem::braillekeyboarditem)->isChecked() != on)
        before.Action(MenuItem::braillekeyboarditem)->trigger();
    }
    BrailleKeys = !on;
    const TForm1 after;
    EXPECT_EQ(BrailleKeys, on);
    EXPECT_EQ(after.Action(MenuItem::braillekeyboarditem)->isChecked(), on);
  }
  BrailleKeys = false;
}

TEST(BrailleAtStart, TheWindowLoadsTheTableAndClearsThePrefix) {
  const WorkingFolder folder(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR")));
  // The table is emptied and "#num" is planted first, so a nonzero count and an empty prefix
  // afterwards can only come from the window's constructor.
  ReadBrailleTable("");
  BraillePrefix = "#num";
  const TForm1 form;
  EXPECT_GT(BrailleCharCount, 0);
  EXPECT_EQ(BraillePrefix, "");
}

}  // namespace
}  // namespace kalvera

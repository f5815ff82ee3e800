/*
 * Checks that the display counts as the program's own only while a window marked with
 * MarkSelfVoicing is active. The fixture marks, sizes and activates its own window before it calls
 * FollowDisplayOwnership, so told_ records only the changes that a test's menu or dialog causes.
 */
#include "shell/display_ownership.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/widgets/self_voicing.h"

namespace kalvera {
namespace {

class DisplayOwnership : public testing::Test {
 protected:
  DisplayOwnership() {
    MarkSelfVoicing(&ours_);
    ours_.resize(400, 300);
    Activate(&ours_);
    FollowDisplayOwnership(&holder_, [this](bool owns) { told_.push_back(owns); });
  }

  static void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }
  // Lets queued checks run.
  static void Settle() {
    for (int pass = 0; pass < 5; ++pass) QTest::qWait(10);
  }

  QWidget ours_;
  QObject holder_;
  std::vector<bool> told_;
};

TEST_F(DisplayOwnership, AMenuOverTheProgramsWindowGivesTheDisplayBackUntilItCloses) {
  QMenu menu(&ours_);
  menu.addAction("Start");
  menu.popup(ours_.mapToGlobal(QPoint(10, 10)));
  Settle();
  EXPECT_FALSE(SelfVoicingWindowActive());
  menu.hide();
  Settle();
  EXPECT_TRUE(SelfVoicingWindowActive());
  // Two reports, one per change: the popup menu takes the display (false) and hiding it gives it
  // back (true). The start, with ours_ already active, adds no entry.
  EXPECT_EQ(told_, (std::vector<bool>{false, true}));
}

TEST_F(DisplayOwnership, AnotherDialogHasItAndAWindowThatSpeaksForItselfTakesItBack) {
  QDialog plain(&ours_);
  Activate(&plain);
  Settle();
  QDialog review(&ours_);
  MarkSelfVoicing(&review);
  Activate(&review);
  Settle();
  // The plain dialog takes the display (false), and activating the marked review dialog gives it
  // back (true).
  EXPECT_EQ(told_, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace kalvera

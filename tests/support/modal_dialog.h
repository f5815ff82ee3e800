#pragma once
// Driving a modal dialog from a test: open() shows it with exec(), and act()
// runs inside that modal loop once the dialog is the active window. act() must
// close the dialog (now or by a click on its way); a dialog left open is a failure and is closed with Cancel.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kalvera {

inline void WithModalDialog(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& act) {
  bool acted = false;
  QTimer::singleShot(0, dialog, [&] {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the dialog never became the active window";
    act();
    acted = true;
    // A button pressed by its accelerator clicks a moment later.
    if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); })) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  });
  open();
  EXPECT_TRUE(acted) << "the dialog was not shown";
}

}  // namespace kalvera

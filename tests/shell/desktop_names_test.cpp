#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMainWindow>

#include "platform/widgets/self_voicing.h"
#include "review/review_dialog.h"
#include "runtime/sound_statements.h"
#include "shell/about_box.h"
#include "shell/application.h"
#include "shell/forms.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "shell/print_memo.h"
#include "sound/sound_dialog.h"
#include "speech/voice_dialog.h"

namespace kalvera {
namespace {

// A screen reader's script finds the windows that speak for themselves by
// this mark; in every other window the screen reader must go on speaking.
TEST(SelfVoicingMark, OnTheMainWindowTheReviewAndTheVoiceDialogOnly) {
  CreateForms();
  FreeSoundObjects();
  const std::pair<QWidget*, bool> windows[] = {{Form1, true},  {Form6, true},  {Form4, true},
                                               {Form3, false}, {Form5, false}, {Aboutbox, false}};
  for (const auto& [window, marked] : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(HasSelfVoicingMark(window), marked);
    // A screen reader without the script has nothing more to say.
    EXPECT_TRUE(window->accessibleDescription().isEmpty());
  }
  DestroyForms();
}

TEST(ApplicationNames, TheNameTheDesktopEntryAndTheIcon) {
  const QString name_before = QApplication::applicationName();
  const QString desktop_before = QGuiApplication::desktopFileName();
  NameApplication();
  EXPECT_EQ(QApplication::applicationName(), "kalvera");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "cz.kalvera.kalvera");
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  QApplication::setApplicationName(name_before);
  QGuiApplication::setDesktopFileName(desktop_before);
  QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace kalvera

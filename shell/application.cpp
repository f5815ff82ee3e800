#include "shell/application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "base/display_settings.h"
#include "platform/desktop_preferences.h"
#include "platform/qt_text.h"
#include "platform/x11_key_repeat.h"
#include "platform/user_messages.h"
#include "shell/forms.h"
#include "shell/main_window.h"
#include "shell/program_icon.h"

namespace kalvera {

void InstallQtMessages() {
  Messages().show_message = [](const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), ToQt(text));
  };
  Messages().show_error = [](const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), ToQt(text));
  };
}

void NameApplication() {
  // The name a screen reader knows the program by (its script for the
  // program is named after it), whatever the executable is called.
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  // The installed desktop entry: the launcher and the window manager match the
  // window to it.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  QApplication::setWindowIcon(QIcon(ProgramIconPixmap()));
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  NameApplication();
  UseDetectableKeyRepeat();
  InstallQtMessages();
  // A first run takes its text size and colours from the desktop.
  ReadDesktopPreferences = ReadDesktopPreferencesFromBus;
  CreateForms();
  Form1->show();
  const int result = QApplication::exec();
  DestroyForms();
  return result;
}

}  // namespace kalvera

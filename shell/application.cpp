#include "shell/application.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QIcon>
#include <QMessageBox>

#include "platform/desktop_preferences.h"
#include "platform/qt_text.h"
#include "platform/x11_key_repeat.h"
#include "host/entry_guard.h"
#include "host/host.h"
#include "shell/commands.h"
#include "shell/forms.h"
#include "shell/main_window.h"
#include "shell/program_icon.h"

namespace kalvera {

namespace {

// The window toolkit's message boxes; the process ends as without a window.
class QtMessenger final : public Messenger {
 public:
  void ShowMessage(const std::string& text) override {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), ToQt(text));
  }
  void ShowError(const std::string& text) override {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), ToQt(text));
  }
  void EndProcess(int exit_code) override { plain_->EndProcess(exit_code); }
  Messenger* plain_ = nullptr;
};

// The desktop's settings service on the session bus.
class BusDesktop final : public DesktopHost {
 public:
  DesktopPreferences ReadDesktopPreferences() override { return ReadDesktopPreferencesFromBus(); }
};

}  // namespace

void InstallQtMessages() {
  static QtMessenger messenger;
  if (messenger.plain_ == nullptr) messenger.plain_ = &TheHost().messages.Get();
  TheHost().messages.Install(&messenger);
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

// kalvera FILE.bas: the window opens and runs the program, as Ctrl+O would.
void RunProgramFromCommandLine() {
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) return;
  const std::string path = QFile::encodeName(arguments.at(1)).toStdString();
  QTimer::singleShot(0, Form1, [path] { Guarded([&path] { RunProgramFile(path); }); });
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  NameApplication();
  UseDetectableKeyRepeat();
  InstallQtMessages();
  // A first run takes its text size and colours from the desktop.
  BusDesktop desktop;
  TheHost().desktop.Install(&desktop);
  CreateForms();
  Form1->show();
  RunProgramFromCommandLine();
  const int result = QApplication::exec();
  DestroyForms();
  TheHost().desktop.Remove(&desktop);
  return result;
}

}  // namespace kalvera

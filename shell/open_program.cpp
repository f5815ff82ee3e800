#include "shell/open_program.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

#include "base/program_texts.h"
#include "host/entry_guard.h"
#include "platform/file_places.h"
#include "platform/qt_text.h"
#include "shell/commands.h"

namespace kalvera {

namespace {

// Where the dialog opens: the folder of the last program, else the programs
// that came with the machine, else the user's own "Kalvera" documents.
QString& LastFolder() {
  static QString folder;
  return folder;
}

QString StartFolder() {
  const QString& last_folder = LastFolder();
  if (!last_folder.isEmpty() && QDir(last_folder).exists()) return last_folder;
  const QString shipped = QFile::decodeName(ProgramFilePlaces().programs_folder.c_str());
  if (QDir(shipped).exists()) return shipped;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Kalvera";
  if (QDir(documents).exists()) return documents;
  return QDir::homePath();
}

void RememberFolder(const QString& file) { LastFolder() = QFileInfo(file).absolutePath(); }

void ChooseAndRun(QMainWindow* window) {
  QFileDialog dialog(window, ToQt(ProgramTextOf(ProgramText::kOpenTitle)), StartFolder());
  dialog.setObjectName("openprogramdialog");
  // Qt's own dialog: its widgets speak to a screen reader on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({ToQt(ProgramTextOf(ProgramText::kBasicPrograms)) + " (*.bas *.BAS)",
                         ToQt(ProgramTextOf(ProgramText::kAllFiles)) + " (*)"});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().first();
  RememberFolder(file);
  // The run starts from the event loop, once the dialog is gone: run from here,
  // it left the keyboard with the hidden dialog, and no key reached the program
  // until the window had been switched away from and back.
  QTimer::singleShot(0, window,
                     [file] { Guarded([&file] { RunProgramFile(QFile::encodeName(file).toStdString()); }); });
}

}  // namespace

QAction* AddOpenProgramCommand(QMainWindow* window, QMenu* menu, QAction* before) {
  auto* command = new QAction(window);
  command->setObjectName("openprogramsubmenu");
  command->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
  menu->insertAction(before, command);
  QObject::connect(command, &QAction::triggered, window, [window] { ChooseAndRun(window); });
  return command;
}

void CaptionOpenProgramCommand(QAction* command) { command->setText(ToQt(ProgramTextOf(ProgramText::kOpenProgram))); }

}  // namespace kalvera

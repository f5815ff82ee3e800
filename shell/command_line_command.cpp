#include "shell/command_line_command.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "base/main_menu.h"
#include "command_line/command_line.h"
#include "command_line/command_line_texts.h"
#include "host/entry_guard.h"
#include "platform/qt_text.h"
#include "runtime/machine_state.h"
#include "shell/commands.h"

namespace kalvera {

QAction* AddCommandLineCommand(QMainWindow* window, QMenu* menu, QAction* before) {
  auto* command = new QAction(window);
  command->setObjectName("commandlinesubmenu");
  command->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
  menu->insertAction(before, command);
  QObject::connect(command, &QAction::triggered, window, [] {
    if (TheCommandLine().Active()) {
      // The item again leaves it; a program it runs stops first.
      Machine().stop_requested = true;
      TheCommandLine().Leave();
      return;
    }
    // Started from the event loop, once the menu is gone, as Open program does.
    QTimer::singleShot(0, [] { Guarded(CommandLineClick); });
  });
  // The command line's own run keeps Start off; whether it is on shows when the menu opens.
  QObject::connect(menu, &QMenu::aboutToShow, command, [command] { UpdateCommandLineCommand(command); });
  return command;
}

void CaptionCommandLineCommand(QAction* command) {
  command->setText(ToQt(CommandLineTextOf(CommandLineText::kMenuItem)));
}

void UpdateCommandLineCommand(QAction* command) { command->setEnabled(!RunInProgress() || TheCommandLine().Active()); }

}  // namespace kalvera

#pragma once
// The Program menu's "Open program…" (Ctrl+O): a file dialog, then the
// program from source runs on the text screen as the game does.
class QMainWindow;
class QMenu;
class QAction;

namespace kalvera {

// Adds the command to the menu before the item `before`; its text follows
// the interface language through CaptionOpenProgramCommand.
QAction* AddOpenProgramCommand(QMainWindow* window, QMenu* menu, QAction* before);
void CaptionOpenProgramCommand(QAction* command);

}  // namespace kalvera

#pragma once
// The Program menu's "Command line" (Ctrl+N): the talking command line on the
// text screen, entered as a run; the same item leaves it again.
class QMainWindow;
class QMenu;
class QAction;

namespace kalvera {

// Adds the command to the menu before the item `before`.
QAction* AddCommandLineCommand(QMainWindow* window, QMenu* menu, QAction* before);
// Its text in the interface language.
void CaptionCommandLineCommand(QAction* command);
// On where a run could start, and while the command line itself runs (to leave it).
void UpdateCommandLineCommand(QAction* command);

}  // namespace kalvera

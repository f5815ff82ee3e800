#pragma once
// TForm1: the main window with its menu and the text screen.
#include <QMainWindow>
#include <array>

#include "base/main_menu.h"
#include "host/host.h"

class QAction;
class QMenu;

namespace kalvera {

class PrintMemo;

class TForm1 final : public QMainWindow, public MainWindowHost {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  PrintMemo* printmemo = nullptr;
  void CloseMainWindow() override { close(); }
  // The menu item that shows an item of the menu model.
  QAction* Action(MenuItem item) const { return actions_[static_cast<std::size_t>(item)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void BuildMenu();
  void CaptionWindow();
  void ApplyMenuState(MenuItem item);
  void BuildViewMenu();
  void ShowDisplayLook();
  // The window grows or shrinks with the text, up to the screen's size.
  void FitWindowToScreenGrid();
  void ToggleFullScreen();
  // The Braille display switch and whose the display is as the focus moves.
  void BuildBrailleDisplaySwitch();
  QAction* AddCommand(QMenu* menu, MenuItem item, const char* object_name, const char* shortcut, void (*handler)());

  std::array<QAction*, kMenuItemCount> actions_{};
  QMenu* Programmenu = nullptr;
  QMenu* settingsmenu = nullptr;
  QMenu* helpmenu = nullptr;
  QMenu* viewmenu = nullptr;
  QAction* brailledisplayitem = nullptr;
  QAction* openprogramsubmenu = nullptr;
  QAction* commandlinesubmenu = nullptr;
  bool shown_before_ = false;
};

}  // namespace kalvera

/*
 * Builds the main window: the text screen as central widget, the Program, Settings, View and Help
 * menus, the Braille display switch, and the listeners that keep the window in step with the
 * display look and the menu model. Each menu model item's QAction is stored in actions_ under that
 * item. ApplyMenuState copies enabled, visible and checked state from MainMenu into these actions,
 * and CaptionWindow sets their texts from kMenuTexts. Look changes reach ShowDisplayLook, which
 * restyles the memo and refits a normal window to the text grid. The destructor removes each
 * listener and registration the constructor made.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "base/display_look.h"
#include "base/display_texts.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "input/braille.h"
#include "host/entry_guard.h"
#include "input/key_handlers.h"
#include "outlets/braille_display/brlapi_display.h"
#include "platform/qt_text.h"
#include "platform/widgets/self_voicing.h"
#include "shell/command_line_command.h"
#include "shell/commands.h"
#include "shell/dialog_zoom.h"
#include "shell/display_commands.h"
#include "shell/display_ownership.h"
#include "shell/forms.h"
#include "shell/key_preview.h"
#include "shell/open_program.h"
#include "shell/outlets.h"
#include "shell/print_memo.h"
#include "shell/shortcut_order.h"
#include "speech/speech_output.h"
#include "speech/system_voice_switch.h"

namespace kalvera {

namespace {
// Menu texts: the text id and whether "..." follows.
struct MenuText {
  MenuItem item;
  int text_id;
  bool ellipsis;
};
// Each entry captions one menu item from LocalText; CaptionWindow appends "..." where ellipsis is
// set, as for the sounds, voice and environment items.
constexpr MenuText kMenuTexts[] = {
    {MenuItem::Programmenu, 2, false},          {MenuItem::Startsubmenu, 3, false},
    {MenuItem::exitsubmenu, 33, false},         {MenuItem::settingsmenu, 4, false},
    {MenuItem::braillekeyboarditem, 46, false}, {MenuItem::soundssubmenu, 20, true},
    {MenuItem::Voicesubmenu, 38, true},         {MenuItem::usesapi5submenu, 27, false},
    {MenuItem::environmentsubmenu, 5, true},    {MenuItem::helpmenu, 34, false},
    {MenuItem::aboutsubmenu, 35, false},
};
}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Basic interpreter");
  MarkSelfVoicing(this);
  printmemo = new PrintMemo(this);
  setCentralWidget(printmemo);
  move(192, 107);
  BuildMenu();
  BuildViewMenu();
  BuildBrailleDisplaySwitch();
  new DialogZoom(this);
  // The listener is set before the first ShowDisplayLook call, so any later look change also
  // restyles the memo and refits the window.
  Display.SetListener([this] { ShowDisplayLook(); });
  ShowDisplayLook();
  new KeyPreview(this);  // key preview: the key handlers see every key first
  new ShortcutOrder(this);
  // The window is the host's main window while it lives; its memo shows the
  // machine's screen.
  TheHost().main_window.Install(this);
  // The memo copies the screen's present lines before it is registered as an outlet. From then on
  // each change arrives as an outlet call.
  printmemo->ShowLines(Screen());
  ConnectOutlets(printmemo);
  // The listener is installed before Reset, so any notice Reset sends already reaches
  // ApplyMenuState.
  MainMenu.SetListener([this](MenuItem item) { ApplyMenuState(item); });
  MainMenu.Reset();
  FormCreate();
}

// Clears each listener and registration made in the constructor, so none of them keeps pointing at
// the destroyed window.
TForm1::~TForm1() {
  Display.SetListener(nullptr);
  MainMenu.SetListener(nullptr);
  ConnectOutlets(nullptr);
  TheHost().main_window.Remove(this);
}

QAction* TForm1::AddCommand(QMenu* menu, MenuItem item, const char* object_name, const char* shortcut,
                            void (*handler)()) {
  // The text stays empty here; CaptionWindow sets it in the interface language.
  auto* action = menu->addAction(QString());
  action->setObjectName(object_name);
  if (shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  // Qt ticks a checkable item itself before the handler runs; the menu model
  // decides, so the item shows the model again also when the handler failed.
  connect(action, &QAction::triggered, this, [this, handler, item] {
    Guarded(handler);
    ApplyMenuState(item);
  });
  // actions_ is indexed by the item's enum value, the same index Action() reads.
  actions_[static_cast<std::size_t>(item)] = action;
  return action;
}

void TForm1::BuildMenu() {
  Programmenu = menuBar()->addMenu(QString());
  Programmenu->setObjectName("Programmenu");
  // The menu's own action stands for the whole menu in actions_, so the model can disable or hide
  // it like any item.
  actions_[static_cast<std::size_t>(MenuItem::Programmenu)] = Programmenu->menuAction();
  AddCommand(Programmenu, MenuItem::Startsubmenu, "Startsubmenu", "Ctrl+S", StartsubmenuClick);
  AddCommand(Programmenu, MenuItem::exitsubmenu, "exitsubmenu", nullptr, exitsubmenuClick);
  // Both commands are inserted before exitsubmenu, so Exit stays last in the Program menu.
  openprogramsubmenu = AddOpenProgramCommand(this, Programmenu, Action(MenuItem::exitsubmenu));
  commandlinesubmenu = AddCommandLineCommand(this, Programmenu, Action(MenuItem::exitsubmenu));

  settingsmenu = menuBar()->addMenu(QString());
  settingsmenu->setObjectName("settingsmenu");
  actions_[static_cast<std::size_t>(MenuItem::settingsmenu)] = settingsmenu->menuAction();
  AddCommand(settingsmenu, MenuItem::braillekeyboarditem, "braillekeyboarditem", "Ctrl+B", braillekeyboarditemClick)
      ->setCheckable(true);
  AddCommand(settingsmenu, MenuItem::soundssubmenu, "soundssubmenu", "Ctrl+D", soundssubmenuClick);
  AddCommand(settingsmenu, MenuItem::Voicesubmenu, "Voicesubmenu", "Ctrl+H", VoicesubmenuClick);
  AddCommand(settingsmenu, MenuItem::usesapi5submenu, "usesapi5submenu", "Ctrl+P", usesapi5submenuClick)
      ->setCheckable(true);
  AddCommand(settingsmenu, MenuItem::environmentsubmenu, "environmentsubmenu", "Ctrl+E", environmentsubmenuClick);

  helpmenu = menuBar()->addMenu(QString());
  helpmenu->setObjectName("helpmenu");
  actions_[static_cast<std::size_t>(MenuItem::helpmenu)] = helpmenu->menuAction();
  AddCommand(helpmenu, MenuItem::aboutsubmenu, "aboutsubmenu", nullptr, aboutsubmenuClick);

  // F10 opens the first menu, as on Windows and in the desktop's own
  // programs; it is a key-down like any other, so speech stops first.
  auto* menu_key = new QAction(this);
  menu_key->setObjectName("menukey");
  menu_key->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(menu_key);
  connect(menu_key, &QAction::triggered, this, [this] {
    Guarded(CutSpeechAndSound);
    // Highlights the Program menu in the menu bar, as a click on it would.
    menuBar()->setActiveAction(Programmenu->menuAction());
  });
}

void TForm1::BuildViewMenu() {
  // Between the settings and the help.
  viewmenu = new QMenu(this);
  viewmenu->setObjectName("viewmenu");
  // Inserting before the help menu's action needs BuildMenu to have run first.
  menuBar()->insertMenu(helpmenu->menuAction(), viewmenu);
  struct ViewCommand {
    DisplayText text;
    const char* object_name;
    QList<QKeySequence> shortcuts;
    void (*handler)();
  };
  // Zoom in has two shortcuts, so it works whether or not Shift is held for the plus sign.
  const ViewCommand commands[] = {
      {DisplayText::kZoomIn, "zoominitem", {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}, ZoomInCommand},
      {DisplayText::kZoomOut, "zoomoutitem", {QKeySequence("Ctrl+-")}, ZoomOutCommand},
      {DisplayText::kNormalSize, "normalsizeitem", {QKeySequence("Ctrl+0")}, NormalSizeCommand},
      {DisplayText::kNextScheme, "nextschemeitem", {QKeySequence("Ctrl+K")}, NextSchemeCommand},
  };
  for (const ViewCommand& command : commands) {
    auto* action = viewmenu->addAction(QString());
    action->setObjectName(command.object_name);
    action->setShortcuts(command.shortcuts);
    // The text id is stored on the action, so CaptionWindow can caption each View entry by walking
    // viewmenu->actions().
    action->setProperty("display_text", static_cast<int>(command.text));
    connect(action, &QAction::triggered, this, [handler = command.handler] { Guarded(handler); });
  }
  auto* full_screen = viewmenu->addAction(QString());
  full_screen->setObjectName("fullscreenitem");
  full_screen->setShortcut(QKeySequence("F11"));
  full_screen->setCheckable(true);
  full_screen->setProperty("display_text", static_cast<int>(DisplayText::kFullScreen));
  // The item's tick is not set here; changeEvent sets it from the real window state.
  connect(full_screen, &QAction::triggered, this, [this] { ToggleFullScreen(); });
}

void TForm1::BuildBrailleDisplaySwitch() {
  brailledisplayitem = new QAction(this);
  brailledisplayitem->setObjectName("brailledisplayitem");
  brailledisplayitem->setCheckable(true);
  // The switch goes above the sounds item, which needs actions_ to be filled by BuildMenu.
  settingsmenu->insertAction(Action(MenuItem::soundssubmenu), brailledisplayitem);
  // The stored state is applied before toggled is connected, so this first setChecked is not saved
  // back.
  const bool on = ReadBrailleDisplaySwitch();
  brailledisplayitem->setChecked(on);
  SetBrailleDisplayOn(on);
  connect(brailledisplayitem, &QAction::toggled, this, [](bool checked) {
    SetBrailleDisplayOn(checked);
    // The display is switched before the save runs, so the display state does not depend on
    // whether the save succeeds.
    Guarded([checked] { SaveBrailleDisplaySwitch(checked); });
  });
  FollowDisplayOwnership(this, SetBrailleDisplayOwnsFocus);
}

void TForm1::ShowDisplayLook() {
  const DisplayLook& look = Display.Look();
  printmemo->ApplyScheme(look.scheme);
  printmemo->SetZoom(look.zoom_percent);
  // A maximised or full-screen window keeps its size; SetFillsView then makes the font fill the
  // view instead.
  if (!isMaximized() && !isFullScreen()) FitWindowToScreenGrid();
}

void TForm1::FitWindowToScreenGrid() {
  QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  // The screen fills the window below the menu bar.
  const QSize around_screen(0, menuBar()->sizeHint().height());
  // The frame is the window decoration: the outer size minus the client size.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize room = shown_on->availableGeometry().size() - frame;
  // Example: a 900x700 grid plus a 24 px menu bar wants 900x724. With an available area of
  // 1280x700 and a 0x30 frame, the room is 1280x670, so the window becomes 900x670.
  const QSize wanted = (printmemo->SizeForZoom() + around_screen).boundedTo(room);
  resize(wanted);
  // Moved back onto the screen where the larger window would stick out.
  const QRect available = shown_on->availableGeometry();
  QRect placed = frameGeometry();
  // Right and bottom are pulled in first, then left and top. A window wider or taller than the
  // screen therefore ends up at the top-left edge, not past it.
  placed.moveRight(std::min(placed.right(), available.right()));
  placed.moveBottom(std::min(placed.bottom(), available.bottom()));
  placed.moveLeft(std::max(placed.left(), available.left()));
  placed.moveTop(std::max(placed.top(), available.top()));
  // The window is moved only when the clamping changed its position.
  if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The menu bar's height and the frame are known only now.
  if (!shown_before_ && !isMaximized() && !isFullScreen())
    QTimer::singleShot(0, this, [this] { FitWindowToScreenGrid(); });
  // Only the first show fits the window; later shows keep whatever size it has.
  shown_before_ = true;
}

void TForm1::ToggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool fills = isMaximized() || isFullScreen();
  // The memo is told first, so its font fits the whole view while the window is maximised or full
  // screen.
  printmemo->SetFillsView(fills);
  // Back to a normal window: the size follows the text again, also when the
  // text size changed meanwhile.
  if (!fills)
    QTimer::singleShot(0, this, [this] {
      // The state is checked again when the timer fires, since it may have changed again in
      // between.
      if (!isMaximized() && !isFullScreen()) FitWindowToScreenGrid();
    });
  // The tick follows the real state, also when full screen was left by some other way than this
  // item.
  if (QAction* full_screen = findChild<QAction*>("fullscreenitem")) full_screen->setChecked(isFullScreen());
}

void TForm1::CaptionWindow() {
  // The title is built from the running program's file path in the platform's file-name encoding.
  setWindowTitle(ToQt(MainWindowCaption(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())));
  for (const MenuText& text : kMenuTexts) {
    std::string caption = LocalText(text.text_id);
    if (text.ellipsis) caption += "...";
    Action(text.item)->setText(ToQt(caption));
  }
  // The screen is named as the review names it, in the interface language.
  printmemo->setAccessibleName(ToQt(LocalText(26)));
  viewmenu->setTitle(ToQt(DisplayTextOf(DisplayText::kViewMenu)));
  brailledisplayitem->setText(ToQt(DisplayTextOf(DisplayText::kBrailleDisplay)));
  CaptionOpenProgramCommand(openprogramsubmenu);
  CaptionCommandLineCommand(commandlinesubmenu);
  // Uses the display_text id stored on each action in BuildViewMenu.
  for (QAction* action : viewmenu->actions())
    action->setText(ToQt(DisplayTextOf(static_cast<DisplayText>(action->property("display_text").toInt()))));
}

void TForm1::ApplyMenuState(MenuItem item) {
  QAction* action = Action(item);
  if (action == nullptr) return;
  action->setEnabled(MainMenu.Enabled(item));
  action->setVisible(MainMenu.Visible(item));
  // Only checkable actions take the model's checked state.
  if (action->isCheckable()) action->setChecked(MainMenu.Checked(item));
  // A program from source is opened only where the game could be started.
  if (item == MenuItem::Startsubmenu && openprogramsubmenu != nullptr) openprogramsubmenu->setEnabled(MainMenu.Enabled(item));
  // The command-line command is refreshed each time the Start item's state is applied.
  if (item == MenuItem::Startsubmenu && commandlinesubmenu != nullptr) UpdateCommandLineCommand(commandlinesubmenu);
}

void TForm1::FormCreate() {
  MainWindowFormCreate([this] { CaptionWindow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  // If FormClose does not return normally, closed stays false and the close event is ignored.
  bool closed = false;
  Guarded([&closed] { closed = FormClose(); });
  if (closed) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace kalvera

#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "platform/entry_guard.h"
#include "platform/qt_text.h"
#include "platform/widgets/self_voicing.h"
#include "shell/commands.h"
#include "shell/print_memo.h"
#include "shell/forms.h"
#include "shell/key_preview.h"
#include "base/resource_localizer.h"
#include "input/braille.h"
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
constexpr MenuText kMenuTexts[] = {
    {MenuItem::Programmenu, 2, false},        {MenuItem::Startsubmenu, 3, false},
    {MenuItem::exitsubmenu, 33, false},       {MenuItem::settingsmenu, 4, false},
    {MenuItem::braillekeyboarditem, 46, false}, {MenuItem::soundssubmenu, 20, true},
    {MenuItem::Voicesubmenu, 38, true},       {MenuItem::usesapi5submenu, 27, false},
    {MenuItem::environmentsubmenu, 5, true},  {MenuItem::helpmenu, 34, false},
    {MenuItem::aboutsubmenu, 35, false},
};
}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Basic interpreter");
  MarkSelfVoicing(this);
  printmemo = new PrintMemo(this);
  setCentralWidget(printmemo);
  // 80 columns and 24 rows of the fixed-pitch font, with room for the frame.
  const QFontMetrics metrics(printmemo->font());
  resize(metrics.horizontalAdvance(QString(82, 'M')) + 24, metrics.lineSpacing() * 26 + 48);
  move(192, 107);
  BuildMenu();
  new KeyPreview(this);  // key preview: the key handlers see every key first
  InstallScreen(printmemo);
  CloseMainWindow = [this] { close(); };
  MainMenu.SetListener([this](MenuItem item) { ApplyMenuState(item); });
  MainMenu.Reset();
  FormCreate();
}

TForm1::~TForm1() {
  MainMenu.SetListener(nullptr);
  CloseMainWindow = nullptr;
  InstallScreen(nullptr);
}

QAction* TForm1::AddCommand(QMenu* menu, MenuItem item, const char* object_name, const char* shortcut,
                            void (*handler)()) {
  auto* action = menu->addAction(QString());
  action->setObjectName(object_name);
  if (shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  // Qt ticks a checkable item itself before the handler runs; the menu model
  // decides, so the item shows the model again also when the handler failed.
  connect(action, &QAction::triggered, this, [this, handler, item] {
    Guarded(handler);
    ApplyMenuState(item);
  });
  actions_[static_cast<std::size_t>(item)] = action;
  return action;
}

void TForm1::BuildMenu() {
  Programmenu = menuBar()->addMenu(QString());
  Programmenu->setObjectName("Programmenu");
  actions_[static_cast<std::size_t>(MenuItem::Programmenu)] = Programmenu->menuAction();
  AddCommand(Programmenu, MenuItem::Startsubmenu, "Startsubmenu", "Ctrl+S", StartsubmenuClick);
  AddCommand(Programmenu, MenuItem::exitsubmenu, "exitsubmenu", nullptr, exitsubmenuClick);

  settingsmenu = menuBar()->addMenu(QString());
  settingsmenu->setObjectName("settingsmenu");
  actions_[static_cast<std::size_t>(MenuItem::settingsmenu)] = settingsmenu->menuAction();
  AddCommand(settingsmenu, MenuItem::braillekeyboarditem, "braillekeyboarditem", "Ctrl+B", braillekeyboarditemClick)
      ->setCheckable(true);
  AddCommand(settingsmenu, MenuItem::soundssubmenu, "soundssubmenu", "Ctrl+D", soundssubmenuClick);
  AddCommand(settingsmenu, MenuItem::Voicesubmenu, "Voicesubmenu", "Ctrl+H", VoicesubmenuClick);
  AddCommand(settingsmenu, MenuItem::usesapi5submenu, "usesapi5submenu", "Ctrl+P", usesapi5submenuClick)->setCheckable(true);
  AddCommand(settingsmenu, MenuItem::environmentsubmenu, "environmentsubmenu", "Ctrl+E", environmentsubmenuClick);

  helpmenu = menuBar()->addMenu(QString());
  helpmenu->setObjectName("helpmenu");
  actions_[static_cast<std::size_t>(MenuItem::helpmenu)] = helpmenu->menuAction();
  AddCommand(helpmenu, MenuItem::aboutsubmenu, "aboutsubmenu", nullptr, aboutsubmenuClick);
}

void TForm1::CaptionWindow() {
  setWindowTitle(ToQt(MainWindowCaption(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())));
  for (const MenuText& text : kMenuTexts) {
    std::string caption = LocalText(text.text_id);
    if (text.ellipsis) caption += "...";
    Action(text.item)->setText(ToQt(caption));
  }
  // The screen is named as the review names it, in the interface language.
  printmemo->setAccessibleName(ToQt(LocalText(26)));
}

void TForm1::ApplyMenuState(MenuItem item) {
  QAction* action = Action(item);
  if (action == nullptr) return;
  action->setEnabled(MainMenu.Enabled(item));
  action->setVisible(MainMenu.Visible(item));
  if (action->isCheckable()) action->setChecked(MainMenu.Checked(item));
}

void TForm1::FormCreate() {
  MainWindowFormCreate([this] { CaptionWindow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool closed = false;
  Guarded([&closed] { closed = FormClose(); });
  if (closed) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace kalvera

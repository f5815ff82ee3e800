/*
 * Turns characters and keys into key presses and releases sent with QTest. A character maps to a
 * Qt key and a label through a short table of named keys, or else through its upper-cased code.
 * Press, Release, Tap and Type only queue steps through the ScriptedPlayer base's AddStep, marking
 * which steps are presses, so keys are sent later when the player runs them. A queued press also
 * notes its label in the screen history when there is one. PressEscape is the exception: it sends
 * at once.
 */
#include "keyboard_script.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "screen_history.h"

namespace kalvera {

namespace {
// The characters that stand for keys without a character of their own.
struct NamedKey {
  char32_t character;
  Qt::Key key;
  const char* label;
};
constexpr NamedKey kNamedKeys[] = {
    {U' ', Qt::Key_Space, "space"},          {U'\r', Qt::Key_Return, "Enter"}, {U'\x1b', Qt::Key_Escape, "Esc"},
    {U'\b', Qt::Key_Backspace, "Backspace"}, {U'\t', Qt::Key_Tab, "Tab"},      {U'←', Qt::Key_Left, "Left"},
    {U'→', Qt::Key_Right, "Right"},          {U'↑', Qt::Key_Up, "Up"},         {U'↓', Qt::Key_Down, "Down"},
};
const NamedKey* NamedKeyOf(char32_t c) {
  for (const NamedKey& named : kNamedKeys)
    if (named.character == c) return &named;
  return nullptr;
}
}  // namespace

std::string LabelOfCharacter(char32_t c) {
  if (const NamedKey* named = NamedKeyOf(c)) return named->label;
  // Any other character labels itself.
  return QString::fromUcs4(&c, 1).toStdString();
}

Qt::Key KeyOfCharacter(char32_t c) {
  if (const NamedKey* named = NamedKeyOf(c)) return named->key;
  const QString capital = QString::fromUcs4(&c, 1).toUpper();
  // Qt's codes for letter keys equal the upper-case Unicode values, so 'a' becomes 'A', which is
  // Qt::Key_A.
  return static_cast<Qt::Key>(capital.toUcs4().value(0));
}

KeyboardScript::KeyboardScript(QWidget* window, ScreenHistory* history, Route route)
    : ScriptedPlayer("program"), window_(window), history_(history), route_(route) {}

KeyboardScript::~KeyboardScript() = default;

void KeyboardScript::SendKey(bool press, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) const {
  const QTest::KeyAction action = press ? QTest::Press : QTest::Release;
  // The window-system route delivers keys through the QWindow as real input would, and so needs
  // the window to be shown. The other route sends them straight to the widget.
  if (route_ == Route::kWindowSystem) {
    QWindow* window = window_->windowHandle();
    if (window == nullptr) {
      std::fprintf(stderr, "the window is not shown: no key can reach it\n");
      std::abort();
    }
    QTest::sendKeyEvent(action, window, key, text, modifiers);
  } else {
    QTest::sendKeyEvent(action, window_, key, text, modifiers);
  }
}

KeyboardScript& KeyboardScript::Press(Qt::Key key, const std::string& label, Qt::KeyboardModifiers modifiers,
                                      const QString& text) {
  // The lambdas capture this, so the script must outlive the running of its steps.
  return Add(true, [this, key, label, modifiers, text] {
    if (history_ != nullptr && !label.empty()) history_->NoteKey(label);
    SendKey(true, key, modifiers, text);
  });
}

KeyboardScript& KeyboardScript::Release(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  return Then([this, key, modifiers, text] { SendKey(false, key, modifiers, text); });
}

KeyboardScript& KeyboardScript::Tap(Qt::Key key, const std::string& label, Qt::KeyboardModifiers modifiers) {
  Press(key, label, modifiers);
  return Release(key, modifiers);
}

KeyboardScript& KeyboardScript::Type(std::string_view utf8) {
  for (const char32_t c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
    const Qt::Key key = KeyOfCharacter(c);
    // Qt::Key_Left to Qt::Key_Down are the four arrow keys, which carry no text.
    const bool types_nothing = key >= Qt::Key_Left && key <= Qt::Key_Down;
    const QString text = types_nothing ? QString() : QString::fromUcs4(&c, 1);
    // Shift is added only when the text has a different lower-case form: 'A' gets it, but 'a' and
    // '1' do not.
    const Qt::KeyboardModifiers modifiers = text != text.toLower() ? Qt::ShiftModifier : Qt::NoModifier;
    Press(key, LabelOfCharacter(c), modifiers, text);
    Release(key, modifiers, text);
  }
  return *this;
}

// Steps added by Then are not marked as presses.
KeyboardScript& KeyboardScript::Then(std::function<void()> step) { return Add(false, std::move(step)); }

KeyboardScript& KeyboardScript::Add(bool press, std::function<void()> action) {
  AddStep(press, std::move(action));
  return *this;
}

void KeyboardScript::PressEscape() {
  // Unlike the other methods, this sends a press and a release of Escape immediately instead of
  // queuing them.
  SendKey(true, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  SendKey(false, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
}

}  // namespace kalvera

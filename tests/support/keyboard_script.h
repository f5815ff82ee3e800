#pragma once
// A player at the keyboard: whenever the program waits for an event, the next
// step of the script happens, most often a key pressed or released on the main
// window through the window system, as a keyboard would do it.
#include <QString>
#include <Qt>
#include <functional>
#include <string>
#include <string_view>

#include "scripted_player.h"

class QWidget;

namespace kalvera {

class ScreenHistory;

class KeyboardScript final : public ScriptedPlayer {
 public:
  // How key events reach the window: through its window-system window (the
  // way real keys come; the window must be shown), or sent to the widget itself.
  enum class Route { kWindowSystem, kWidget };

  // Installs itself as the message pump; the destructor restores the previous
  // one. Keys are noted in history when one is given.
  explicit KeyboardScript(QWidget* window, ScreenHistory* history = nullptr, Route route = Route::kWindowSystem);
  ~KeyboardScript() override;

  // Each character (UTF-8) pressed, then released: two steps. Capitals are
  // typed with Shift.
  KeyboardScript& Type(std::string_view utf8);
  // A key without text (Enter, Escape, an arrow) pressed, then released.
  KeyboardScript& Tap(Qt::Key key, const std::string& label, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  KeyboardScript& Press(Qt::Key key, const std::string& label, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        const QString& text = {});
  KeyboardScript& Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
  // Any other step.
  KeyboardScript& Then(std::function<void()> step);

  // Sends one key event now.
  void SendKey(bool press, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) const;

 private:
  void PressEscape() override;
  KeyboardScript& Add(bool press, std::function<void()> action);

  QWidget* window_;
  ScreenHistory* history_;
  Route route_;
};

// The Qt key a character is typed with: the code of its capital; "\r" is
// Enter, "\x1b" Escape, "\b" Backspace, "\t" Tab, "←→↑↓" the arrows.
Qt::Key KeyOfCharacter(char32_t c);
// How a transcript shows the character's key ("space", "Enter", "Esc", "a").
std::string LabelOfCharacter(char32_t c);

}  // namespace kalvera

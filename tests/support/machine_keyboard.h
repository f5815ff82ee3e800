#pragma once
// A player at the keyboard without a window: whenever the machine waits for
// an event, the next step of the script happens, most often a key pressed or
// released, handed to the key handlers as the main window's key preview hands
// them over (KeyHeld first, then the handler; the characters a key types
// after its key-down).
#include <functional>
#include <string>
#include <string_view>

#include "input/key_handlers.h"
#include "scripted_player.h"

namespace kalvera {

class ScreenHistory;

class MachineKeyboard final : public ScriptedPlayer {
 public:
  // The message pump while it lives; keys are noted in history when one is given.
  explicit MachineKeyboard(ScreenHistory* history = nullptr);
  ~MachineKeyboard() override;

  // Each character (UTF-8) pressed, then released: two steps. Capitals with
  // Shift; "\r" is Enter, "\x1b" Escape, "\b" Backspace, "←→↑↓" the arrows.
  MachineKeyboard& Type(std::string_view utf8);
  // A key by its virtual-key number, with the characters (UTF-8) it types.
  MachineKeyboard& Press(int virtual_key, const std::string& label, KeyModifiers modifiers = {},
                         std::string_view utf8_text = {});
  MachineKeyboard& Release(int virtual_key, KeyModifiers modifiers = {});
  // Any other step.
  MachineKeyboard& Then(std::function<void()> step);

  // One key event now, outside the script.
  static void KeyDown(int virtual_key, KeyModifiers modifiers, std::string_view utf8_text);
  static void KeyUp(int virtual_key, KeyModifiers modifiers);

 private:
  void PressEscape() override;
  MachineKeyboard& Add(bool press, std::function<void()> action);
  ScreenHistory* history_;
};

}  // namespace kalvera

#pragma once
// A player at the keyboard without a window: whenever the machine waits for
// an event, the next step of the script happens, most often a key pressed or
// released, handed to the key handlers as the main window's key preview hands
// them over (KeyHeld first, then the handler; the characters a key types
// after its key-down).
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "input/key_handlers.h"
#include "platform/message_pump.h"

namespace kalvera {

class ScreenHistory;

class MachineKeyboard final : public MessagePump {
 public:
  // The message pump while it lives; keys are noted in history when one is given.
  explicit MachineKeyboard(ScreenHistory* history = nullptr);
  ~MachineKeyboard() override;
  MachineKeyboard(const MachineKeyboard&) = delete;
  MachineKeyboard& operator=(const MachineKeyboard&) = delete;

  // Runs before every step, at every wait of the machine.
  void SetOnWait(std::function<void()> check) { on_wait_ = std::move(check); }

  // Each character (UTF-8) pressed, then released: two steps. Capitals with
  // Shift; "\r" is Enter, "\x1b" Escape, "\b" Backspace, "←→↑↓" the arrows.
  MachineKeyboard& Type(std::string_view utf8);
  // A key by its virtual-key number, with the characters (UTF-8) it types.
  MachineKeyboard& Press(int virtual_key, const std::string& label, KeyModifiers modifiers = {},
                         std::string_view utf8_text = {});
  MachineKeyboard& Release(int virtual_key, KeyModifiers modifiers = {});
  // Any other step.
  MachineKeyboard& Then(std::function<void()> step);

  // Key presses the machine has not waited for yet.
  int PressesLeft() const;
  // Takes the steps that are left, as the player would after the run.
  void RunRemaining();

  // One key event now, outside the script.
  static void KeyDown(int virtual_key, KeyModifiers modifiers, std::string_view utf8_text);
  static void KeyUp(int virtual_key, KeyModifiers modifiers);

  void ProcessPending() override;
  void WaitForEvent() override;

 private:
  struct Step {
    bool press = false;
    std::function<void()> action;
  };
  MachineKeyboard& Add(bool press, std::function<void()> action);
  ScreenHistory* history_;
  std::deque<Step> steps_;
  std::function<void()> on_wait_;
  MessagePump* previous_;
  int overruns_ = 0;
};

}  // namespace kalvera

#pragma once
// A player who follows a script: whenever the program waits for an event, the
// next step happens. What the keyboard scripts with and without a window share;
// each says how its keys reach the program.
#include <deque>
#include <functional>
#include <string>

#include "platform/message_pump.h"

namespace kalvera {

class ScriptedPlayer : public MessagePump {
 public:
  ~ScriptedPlayer() override;
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Runs before every step, at every wait of the program.
  void SetOnWait(std::function<void()> check) { on_wait_ = std::move(check); }
  // Key presses the program has not waited for yet (releases left over are
  // the keys the player lets go after the program has ended).
  int PressesLeft() const;
  // Takes the steps that are left, as the player would after the run.
  void RunRemaining();
  // The steps taken after the script ran out (each an Escape, so the game ends).
  int Overruns() const { return overruns_; }

  // The engines' notices arrive as queued Qt calls.
  void ProcessPending() override;
  void WaitForEvent() override;

 protected:
  // The message pump while it lives; what names the program in failures.
  explicit ScriptedPlayer(std::string program);
  void AddStep(bool press, std::function<void()> action);
  // Escape pressed and released now, when the script has run out.
  virtual void PressEscape() = 0;

 private:
  struct Step {
    bool press = false;
    std::function<void()> action;
  };
  std::string program_;
  std::deque<Step> steps_;
  std::function<void()> on_wait_;
  MessagePump* previous_ = nullptr;
  int overruns_ = 0;
};

}  // namespace kalvera

#include "scripted_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "runtime/sound_statements.h"

namespace kalvera {

namespace {
// A game that never ends would wait for ever: give up after this many keys.
constexpr int kMaxOverruns = 200;
}  // namespace

ScriptedPlayer::ScriptedPlayer(std::string program) : program_(std::move(program)), previous_(InstallPump(this)) {}

ScriptedPlayer::~ScriptedPlayer() { InstallPump(previous_); }

void ScriptedPlayer::AddStep(bool press, std::function<void()> action) {
  steps_.push_back(Step{press, std::move(action)});
}

int ScriptedPlayer::PressesLeft() const {
  int presses = 0;
  for (const Step& step : steps_) presses += step.press ? 1 : 0;
  return presses;
}

void ScriptedPlayer::RunRemaining() {
  while (!steps_.empty()) {
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step.action();
  }
}

void ScriptedPlayer::ProcessPending() { QCoreApplication::processEvents(); }

void ScriptedPlayer::WaitForEvent() {
  // A SOUND waiting for its timer: the chord ends at once, as if the time had
  // passed; the script's keys are the player's answers, not a chord's end.
  if (SoundPlaying) {
    TimerTimer();
    return;
  }
  if (on_wait_) on_wait_();
  if (!steps_.empty()) {
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step.action();
    // A wait handles what its event brought (an engine's queued notice).
    QCoreApplication::processEvents();
    return;
  }
  if (overruns_ == 0) ADD_FAILURE() << "the " << program_ << " waits for a key after the script's last one";
  if (++overruns_ > kMaxOverruns) {
    std::fprintf(stderr, "the %s never stops asking for keys\n", program_.c_str());
    std::abort();
  }
  PressEscape();
}

}  // namespace kalvera

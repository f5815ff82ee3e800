#include "stub_host.h"

#include "platform/cp1250.h"

namespace kalvera::test {

// previous_ is declared first, so Get() is read before Install(this) replaces it; in the other
// order previous_ would point back at this object.
ScopedMessenger::ScopedMessenger()
    : previous_(&TheHost().messages.Get()), previous_installed_(TheHost().messages.Install(this)) {}

ScopedMessenger::~ScopedMessenger() { TheHost().messages.Install(previous_installed_); }

void ScopedMessenger::ShowMessage(const std::string& cp1250_text) {
  if (show_message) {
    show_message(cp1250_text);
  } else {
    previous_->ShowMessage(cp1250_text);
  }
}

void ScopedMessenger::ShowError(const std::string& cp1250_text) {
  if (show_error) {
    show_error(cp1250_text);
  } else {
    previous_->ShowError(cp1250_text);
  }
}

void ScopedMessenger::EndProcess(int exit_code) {
  if (end_process) {
    end_process(exit_code);
  } else {
    previous_->EndProcess(exit_code);
  }
}

ScopedSleeper::ScopedSleeper(std::function<void(int)> on_sleep)
    : on_sleep_(std::move(on_sleep)), previous_(SleeperPart().Install(this)) {}

ScopedSleeper::~ScopedSleeper() { SleeperPart().Install(previous_); }

ChosenChance::ChosenChance() : previous_(TheHost().chance.Install(this)) {}

ChosenChance::~ChosenChance() { TheHost().chance.Install(previous_); }

// Example: Choose(37) queues (37 - 0.5) / 100 = 0.365, and Int(36.5) + 1 = 37.
void ChosenChance::Choose(double draw) {
  // Int(rnd * 100) + 1 is the draw for rnd in the middle of its hundredth.
  ChooseRnd((draw - 0.5) / 100.0);
}

// Each choice takes two queue entries, so Left() counts two per ChooseRnd.
void ChosenChance::ChooseRnd(double rnd) {
  numbers_.push_back(rnd);
  // RND(1) takes a second number, the one it keeps for RND(0).
  numbers_.push_back(0.0);
}

// A set next answers every draw and leaves both the queue and on_taken untouched.
double ChosenChance::Next() {
  if (next) return next();
  if (numbers_.empty()) throw std::runtime_error("RND drew more numbers than the test chose");
  const double number = numbers_.front();
  numbers_.pop_front();
  if (on_taken) on_taken(number);
  return number;
}

ScopedDesktop::ScopedDesktop(DesktopPreferences preferences)
    : preferences_(preferences), previous_(TheHost().desktop.Install(this)) {}

ScopedDesktop::~ScopedDesktop() { TheHost().desktop.Install(previous_); }

DesktopPreferences ScopedDesktop::ReadDesktopPreferences() {
  ++asked;
  return preferences_;
}

StubHost::StubHost()
    : previous_screen_(TheHost().screen.Install(&screen)),
      previous_window_(TheHost().main_window.Install(this)),
      previous_review_(TheHost().review.Install(this)) {
  screen.Reset();
  messenger.show_message = [this](const std::string& text) { messages.push_back(Cp1250ToUtf8(text)); };
  messenger.show_error = [this](const std::string& text) { errors.push_back(Cp1250ToUtf8(text)); };
  // Throwing keeps the code after EndProcess from running, as a real end would; the test catches
  // ProcessEnded.
  messenger.end_process = [this](int code) {
    exits.push_back(code);
    throw ProcessEnded(code);
  };
}

// Restores in the reverse of installation order; chance and messenger then restore theirs as the
// members are destroyed.
StubHost::~StubHost() {
  TheHost().review.Install(previous_review_);
  TheHost().main_window.Install(previous_window_);
  TheHost().screen.Install(previous_screen_);
}

void StubHost::ShowReview(const std::string& screen_text) { reviews.push_back(screen_text); }

void StubHost::RunReview() {
  if (on_review) on_review();
}

}  // namespace kalvera::test

#pragma once
// Stand-ins for the parts of the machine's host (host/host.h), each put in
// place while it lives and taken out again after. StubHost puts them all in
// place at once: a machine without windows whose every outing is recorded.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/sleep.h"

namespace kalvera::test {

// Thrown by a recorded end of the process, so that the test goes on after it.
struct ProcessEnded : std::runtime_error {
  explicit ProcessEnded(int exit_code = 0) : std::runtime_error("process ended"), code(exit_code) {}
  int code;
};

// Message boxes and the end of the process: each call that has a handler set
// goes to it, the others to the messenger in use before.
class ScopedMessenger final : public Messenger {
 public:
  ScopedMessenger();
  ~ScopedMessenger() override;
  ScopedMessenger(const ScopedMessenger&) = delete;
  ScopedMessenger& operator=(const ScopedMessenger&) = delete;

  void ShowMessage(const std::string& cp1250_text) override;
  void ShowError(const std::string& cp1250_text) override;
  void EndProcess(int exit_code) override;

  std::function<void(const std::string&)> show_message;
  std::function<void(const std::string&)> show_error;
  std::function<void(int)> end_process;

 private:
  Messenger* previous_;            // what the calls without a handler go to
  Messenger* previous_installed_;  // nullptr: the default was in use
};

// Pauses of the whole thread, handed to on_sleep instead of being waited out.
class ScopedSleeper final : public Sleeper {
 public:
  explicit ScopedSleeper(std::function<void(int)> on_sleep);
  ~ScopedSleeper() override;
  ScopedSleeper(const ScopedSleeper&) = delete;
  ScopedSleeper& operator=(const ScopedSleeper&) = delete;
  void Sleep(int duration_ms) override { on_sleep_(duration_ms); }

 private:
  std::function<void(int)> on_sleep_;
  Sleeper* previous_;
};

// RND's numbers chosen by the test. Choose(draw) makes the next RND(1) give the
// game the draw (1..100); next, when set, answers instead of the queue.
class ChosenChance final : public Chance {
 public:
  ChosenChance();
  ~ChosenChance() override;
  ChosenChance(const ChosenChance&) = delete;
  ChosenChance& operator=(const ChosenChance&) = delete;

  void Choose(double draw);
  // The next RND(1) gives rnd (0 <= rnd < 1).
  void ChooseRnd(double rnd);
  double Next() override;
  void Seed(std::uint64_t /*seed*/) override {}
  void SeedFromClock() override {}
  // Numbers chosen and not taken yet.
  std::size_t Left() const { return numbers_.size(); }

  std::function<double()> next;
  // Told every number that RND takes from the queue.
  std::function<void(double)> on_taken;

 private:
  std::deque<double> numbers_;
  Chance* previous_;
};

// The desktop's settings service, answering with preferences and counting the questions.
class ScopedDesktop final : public DesktopHost {
 public:
  explicit ScopedDesktop(DesktopPreferences preferences);
  ~ScopedDesktop() override;
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;
  DesktopPreferences ReadDesktopPreferences() override;
  int asked = 0;

 private:
  DesktopPreferences preferences_;
  DesktopHost* previous_;
};

// The whole host without a window: the screen a plain one, messages, errors,
// closes, the review's dialog and the end of the process recorded (UTF-8),
// RND's draws chosen. The end of the process throws ProcessEnded.
class StubHost final : public MainWindowHost, public ReviewHost {
 public:
  StubHost();
  ~StubHost() override;
  StubHost(const StubHost&) = delete;
  StubHost& operator=(const StubHost&) = delete;

  void CloseMainWindow() override { ++closes; }
  void ShowReview(const std::string& screen_text) override;
  // Runs on_review (the keys pressed in the dialog) and returns as it closes.
  void RunReview() override;
  void PlaceReviewCaret(int position) override { placed_carets.push_back(position); }

  VectorScreenLines screen;
  ScopedMessenger messenger;
  ChosenChance chance;
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<int> exits;
  int closes = 0;
  // The screen's text the review showed each time it opened (Windows-1250).
  std::vector<std::string> reviews;
  std::function<void()> on_review;
  // Where a Braille display's keys put the review's caret.
  std::vector<int> placed_carets;

 private:
  ScreenLines* previous_screen_;
  MainWindowHost* previous_window_;
  ReviewHost* previous_review_;
};

}  // namespace kalvera::test

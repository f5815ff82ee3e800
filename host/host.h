#pragma once
// The machine's host: everything the machine, the game, speech, the review and
// the keys need from the program around them, by role. Each role has a default
// that works without a window (messages on standard error, no review, no
// desktop); the windows install their own, and tests install a stub
// (tests/support/stub_host.h). Output that any number of outlets receive goes
// out through TheHost().outlets (host/outlets.h).
#include <cstdint>
#include <random>
#include <string>

#include "host/outlets.h"
#include "host/screen_lines.h"
#include "platform/desktop_preferences.h"
#include "platform/host_part.h"

namespace kalvera {

// Messages, errors and the end of the process.
class Messenger {
 public:
  virtual ~Messenger() = default;
  // An information box with an OK button (text in Windows-1250).
  virtual void ShowMessage(const std::string& cp1250_text) = 0;
  // The standard error box for an error that abandoned a command.
  virtual void ShowError(const std::string& cp1250_text) = 0;
  // Ends the process at once with the exit code. A test's may throw instead;
  // when it returns, the process ends all the same.
  virtual void EndProcess(int exit_code) = 0;
};

// The main window as the logic sees it.
class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;
  // Closes the main window as its close box would.
  virtual void CloseMainWindow() = 0;
};

// The review's dialog.
class ReviewHost {
 public:
  virtual ~ReviewHost() = default;
  // Puts the screen's text into the view and gives the view the focus.
  virtual void ShowReview(const std::string& screen_text) = 0;
  // Runs the dialog modally; returns when it closes.
  virtual void RunReview() = 0;
  // Puts the view's caret at this position of the text, as a Braille
  // display's key moves it; the view reads nothing itself.
  virtual void PlaceReviewCaret(int /*position*/) {}
};

// The desktop around the program.
class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  // The desktop's reading preferences; nothing where it has no settings service.
  virtual DesktopPreferences ReadDesktopPreferences() = 0;
};

// The line being typed on the command line, for a Braille display's routing
// keys; nothing while no line is typed.
class InputLineHost {
 public:
  virtual ~InputLineHost() = default;
  // Puts the caret on this position of the line (from 0), said as a caret move is.
  virtual void PlaceInputCaret(int /*position*/) {}
};

// What speech answers for the layers below it.
class VoiceCatalogue {
 public:
  virtual ~VoiceCatalogue() = default;
  // Whether the chosen voices can be listed (asked at the first run).
  virtual bool VoicesCanBeListed() = 0;
};

// Where RND's numbers come from: a generator, or a test's chosen draws.
class Chance {
 public:
  virtual ~Chance() = default;
  // The next number in [0, 1).
  virtual double Next() = 0;
  virtual void Seed(std::uint64_t seed) = 0;
  // A seed nobody can foresee (RND with a negative argument).
  virtual void SeedFromClock() = 0;
};

class GeneratorChance final : public Chance {
 public:
  double Next() override;
  void Seed(std::uint64_t seed) override { generator_.seed(seed); }
  void SeedFromClock() override;

 private:
  std::mt19937_64 generator_{0};
};

// The host: one part a role. The parts start with their defaults.
struct Host {
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HostPart<ScreenLines> screen;
  HostPart<Messenger> messages;
  HostPart<MainWindowHost> main_window;
  HostPart<ReviewHost> review;
  HostPart<DesktopHost> desktop;
  HostPart<VoiceCatalogue> voices;
  HostPart<Chance> chance;
  HostPart<InputLineHost> input_line;
  // Registered in one place only: shell/outlets.cpp.
  OutletList outlets;
};

// The one host of the process.
Host& TheHost();

// Short forms of the messenger's calls.
void ShowMessage(const std::string& cp1250_text);
void ShowError(const std::string& cp1250_text);
[[noreturn]] void EndProcessNow(int exit_code = 0);

}  // namespace kalvera

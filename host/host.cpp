#include "host/host.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/cp1250.h"

namespace kalvera {

namespace {

// Only the program's own output: flushing every stream would wait for ever on
// one that another thread holds while it blocks reading (a speech service's
// pipe), and the process would never end.
void FlushOwnOutput() {
  std::fflush(stdout);
  std::fflush(stderr);
}

// Without a window: messages on standard error.
class PlainMessenger final : public Messenger {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", Cp1250ToUtf8(text).c_str()); }
  void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", Cp1250ToUtf8(text).c_str()); }
  void EndProcess(int exit_code) override {
    FlushOwnOutput();
    _exit(exit_code);
  }
};

// Without a window there is nothing to close, no review dialog and no desktop.
class NoWindows final : public MainWindowHost, public ReviewHost, public DesktopHost {
 public:
  void CloseMainWindow() override {}
  void ShowReview(const std::string& /*screen_text*/) override {}
  void RunReview() override {}
  DesktopPreferences ReadDesktopPreferences() override { return {}; }
};

// Until speech answers, no voice can be listed.
class NoVoices final : public VoiceCatalogue {
 public:
  bool VoicesCanBeListed() override { return false; }
};

// The defaults live as long as the process: a part may fall back to them at any time.
struct Defaults {
  MachineScreen screen;
  PlainMessenger messages;
  NoWindows windows;
  NoVoices voices;
  GeneratorChance chance;
  InputLineHost input_line;
};

Defaults& TheDefaults() {
  static Defaults defaults;
  return defaults;
}

}  // namespace

double GeneratorChance::Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator_); }

void GeneratorChance::SeedFromClock() {
  generator_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

Host::Host()
    : screen(TheDefaults().screen),
      messages(TheDefaults().messages),
      main_window(TheDefaults().windows),
      review(TheDefaults().windows),
      desktop(TheDefaults().windows),
      voices(TheDefaults().voices),
      chance(TheDefaults().chance),
      input_line(TheDefaults().input_line) {}

Host& TheHost() {
  static Host host;
  return host;
}

ScreenLines& Screen() { return TheHost().screen.Get(); }

void ShowMessage(const std::string& cp1250_text) { TheHost().messages.Get().ShowMessage(cp1250_text); }
void ShowError(const std::string& cp1250_text) { TheHost().messages.Get().ShowError(cp1250_text); }

void EndProcessNow(int exit_code) {
  TheHost().messages.Get().EndProcess(exit_code);
  // A messenger that returns ends the process all the same.
  FlushOwnOutput();
  _exit(exit_code);
}

}  // namespace kalvera

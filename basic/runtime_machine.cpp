#include "basic/runtime_machine.h"

#include "host/host.h"
#include "platform/message_pump.h"
#include "runtime/machine_state.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"

namespace kalvera::basic {

namespace {

// How long an empty INKEY$ in a loop sleeps at most: a key wakes it at once,
// so a program polling for a key costs next to nothing and misses none.
constexpr int kEmptyInkeyWaitMs = 10;
// How often a program that never waits lets the window handle its events.
constexpr auto kEventsEvery = std::chrono::milliseconds(10);

bool Stopping() { return Machine().stop_requested; }

// The typed key's character on the screen, as INPUT echoes it: written, not
// spoken (the key handler has said its name already).
void Echo(const std::string& text) {
  PrintSeparator = 1;
  ScreenWrite(text);
}

void EraseLastColumn() {
  const int column = scrcursor.getcol();
  if (column == 0) return;
  scrcursor.setcol(static_cast<std::uint8_t>(column - 1));
  Echo(" ");
  scrcursor.setcol(static_cast<std::uint8_t>(column - 1));
  TheHost().outlets.CursorMoved(scrcursor.getrow(), scrcursor.getcol());
}

bool IsTypedCharacter(unsigned char c) { return c >= 32 && (c < 128 || c > 191); }

}  // namespace

void RuntimeMachine::Print(const std::string& text, std::uint8_t separator) { PRINT(text, separator); }

int RuntimeMachine::Column() const { return scrcursor.getcol(); }

void RuntimeMachine::Cls() {
  Screen().Reset();
  scrcursor.setrow(0);
  scrcursor.setcol(0);
  TheHost().outlets.CursorMoved(0, 0);
}

std::string RuntimeMachine::Inkey() {
  std::string key = INKEY();
  if (key.empty() && last_inkey_empty_) {
    WaitWhileAtMost([] { return KeyBuffer.empty() && !Stopping(); }, kEmptyInkeyWaitMs);
    key.swap(KeyBuffer);
  }
  last_inkey_empty_ = key.empty();
  return key;
}

std::optional<std::string> RuntimeMachine::ReadLine() {
  std::string line;
  for (;;) {
    WaitWhile([] { return KeyBuffer.empty() && !Stopping(); });
    if (Stopping()) return std::nullopt;
    std::string key;
    key.swap(KeyBuffer);
    if (key == "\r") break;
    if (key == "\b") {
      if (!line.empty()) {
        line.pop_back();
        EraseLastColumn();
      }
      continue;
    }
    // A Braille cell may type several characters; arrows and control keys type none.
    std::string typed;
    for (const char c : key)
      if (IsTypedCharacter(static_cast<unsigned char>(c))) typed += c;
    if (typed.empty()) continue;
    line += typed;
    Echo(typed);
  }
  NextLine();
  TheHost().outlets.CursorMoved(scrcursor.getrow(), scrcursor.getcol());
  return line;
}

void RuntimeMachine::Beep() { BEEP(); }
void RuntimeMachine::Click(double n) { CLICK(n); }
void RuntimeMachine::Sound(const std::vector<double>& frequencies_hz, double duration_ms, double wave_set) {
  SOUND(frequencies_hz, duration_ms, wave_set);
}
std::uint8_t RuntimeMachine::Peek(double address) { return PEEK(address); }
double RuntimeMachine::Rnd(double x) { return RND(x); }
void RuntimeMachine::Randomize() { RND(-1); }
void RuntimeMachine::Report(const std::string& message) { PRINT(message, 0); }

bool RuntimeMachine::StopRequested() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_events_ >= kEventsEvery) {
    last_events_ = now;
    Pump().ProcessPending();
  }
  return Stopping();
}

void ReportRunOutcome(const RunOutcome& outcome, const CompiledProgram* program) {
  // The stop key has done its work; the message is spoken whole.
  Machine().stop_requested = false;
  if (outcome.end == RunOutcome::End::kEnd) return;
  if (scrcursor.getcol() != 0) NextLine();
  if (outcome.end == RunOutcome::End::kInterrupted) {
    PRINT(InterruptedMessage(outcome.line), 0);
    return;
  }
  PRINT(ErrorMessage(outcome.error, outcome.line), 0);
  // The line itself stays on the screen for the review, not spoken again.
  const std::string source = program != nullptr ? SourceLine(*program, outcome.line) : std::string();
  if (!source.empty()) {
    PrintSeparator = 0;
    ScreenWrite(source);
  }
}

RunOutcome RunOnRuntime(const std::function<RunOutcome(BasicMachine&)>& run, const CompiledProgram* program) {
  Machine().stop_requested = false;
  RuntimeMachine machine;
  const RunOutcome outcome = run(machine);
  ReportRunOutcome(outcome, program);
  return outcome;
}

RunOutcome RunSourceProgram(const CompiledProgram& program) {
  return RunOnRuntime([&program](BasicMachine& machine) { return RunBasicProgram(program, machine); }, &program);
}

}  // namespace kalvera::basic

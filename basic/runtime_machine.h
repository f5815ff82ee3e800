#pragma once
// A program from source on the machine's runtime: the same PRINT, INKEY,
// SOUND and waits as the built-in game, so it is shown, spoken and heard the
// same way, and the window's keys and review work during its waits.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "basic/basic_machine.h"
#include "basic/basic_program.h"

namespace kalvera::basic {

class RuntimeMachine final : public BasicMachine {
 public:
  void Print(const std::string& text, std::uint8_t separator) override;
  int Column() const override;
  void Cls() override;
  std::string Inkey() override;
  std::optional<std::string> ReadLine() override;
  void Beep() override;
  void Click(double n) override;
  void Sound(const std::vector<double>& frequencies_hz, double duration_ms, double wave_set) override;
  std::uint8_t Peek(double address) override;
  double Rnd(double x) override;
  void Randomize() override;
  void Report(const std::string& message) override;
  bool StopRequested() override;

 private:
  bool last_inkey_empty_ = false;
  std::chrono::steady_clock::time_point last_events_{};
};

// After a run on the runtime: clears the stop request (the stop key has done
// its work) and prints, so that speech says it, the message of an error or a
// stop, with the bad line of program, when there is one, below it for the
// review. program may be nullptr (a statement typed without a number).
void ReportRunOutcome(const RunOutcome& outcome, const CompiledProgram* program);

// One run on the runtime: a stop asked for before it cleared, run given a
// RuntimeMachine, then its outcome reported as above.
RunOutcome RunOnRuntime(const std::function<RunOutcome(BasicMachine&)>& run, const CompiledProgram* program);

// Runs the program on the runtime as Start runs the game (the caller has
// reset the runtime) and prints the message of an error or a stop, which
// speech says. Clears a stop asked for before it.
RunOutcome RunSourceProgram(const CompiledProgram& program);

}  // namespace kalvera::basic

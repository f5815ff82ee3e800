#pragma once
// A program from source in a terminal or a script: PRINT to standard output
// in UTF-8, INPUT and INKEY$ from standard input, no window, speech or sound.
#include <atomic>
#include <optional>
#include <string>

#include "basic/basic_machine.h"

namespace kalvera::basic {

class TerminalMachine final : public BasicMachine {
 public:
  // seeded: RND was seeded for a reproducible run, so RANDOMIZE keeps the seed.
  explicit TerminalMachine(bool seeded);
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  void Print(const std::string& text, std::uint8_t separator) override;
  int Column() const override { return column_; }
  void Cls() override;
  std::string Inkey() override;
  std::optional<std::string> ReadLine() override;
  void Beep() override;
  void Click(double /*n*/) override {}
  void Sound(const std::vector<double>& /*frequencies_hz*/, double /*duration_ms*/, double /*wave_set*/) override {}
  std::uint8_t Peek(double address) override;
  double Rnd(double x) override;
  void Randomize() override;
  void Report(const std::string& message) override;
  bool StopRequested() override;

  // Standard input ended while the program waited for it.
  bool InputEnded() const { return input_ended_; }
  // Ctrl+C in the terminal (SIGINT) asks the program to stop.
  static void CatchInterrupt();

 private:
  // One character typed (a UTF-8 sequence read whole), as Windows-1250; ""
  // when nothing came within timeout_ms; nullopt at the end of input.
  std::optional<std::string> ReadCharacter(int timeout_ms);
  void KeysOneByOne(bool on);

  bool seeded_;
  int column_ = 0;
  bool last_inkey_empty_ = false;
  bool input_ended_ = false;
  bool keys_one_by_one_ = false;  // the terminal gives each key without Enter or echo
};

}  // namespace kalvera::basic

#pragma once
// A BasicMachine for tests: prints become terminal-like text with the
// separators applied, keys and input lines come from queues, sounds, clicks,
// beeps and reports become lines of the transcript, and a stop can be asked
// for after a number of polls.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "basic/basic_machine.h"

namespace kalvera::basic::test {

class RecordingMachine : public BasicMachine {
 public:
  // The transcript: printed text as a terminal shows it, with "[...]" lines for
  // everything else ("[SOUND 440,880 100 1]", "[REPORT Dělení nulou na řádku 10]").
  std::string transcript;
  // Every Print call as it came: text and separator.
  std::vector<std::pair<std::string, int>> prints;
  std::deque<std::string> keys;         // INKEY$ answers, then ""
  std::deque<std::string> input_lines;  // ReadLine answers, then nullopt
  std::vector<double> rnd_values;       // RND answers in turn, then 0.5
  // StopRequested answers true from this call on (counted from 1); 0 never.
  std::int64_t stop_at_poll = 0;
  std::int64_t polls = 0;
  int inkey_calls = 0;

  void Print(const std::string& text, std::uint8_t separator) override;
  int Column() const override { return column_; }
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
  void Line(const std::string& text);
  void Write(const std::string& text);
  int column_ = 0;
  std::size_t next_rnd_ = 0;
};

}  // namespace kalvera::basic::test

/*
 * Simulates an 80-column terminal for tests. Write appends each character to the transcript and
 * keeps column_ in step, and Print, Line and ReadLine all write through it, so Column() matches
 * what the transcript shows. Print also applies the statement's separator. Sounds, clicks, beeps,
 * clears and reports become bracketed lines through Line. INKEY$ and input answers come from the
 * public queues, and RND, PEEK and stop polls answer by fixed rules.
 */
#include "recording_machine.h"

#include <cmath>

#include "basic/number_format.h"

namespace kalvera::basic::test {

void RecordingMachine::Write(const std::string& text) {
  for (char c : text) {
    transcript += c;
    if (c == '\n') {
      column_ = 0;
    } else if (++column_ == 80) {
      transcript += '\n';
      column_ = 0;
    }
  }
}

void RecordingMachine::Line(const std::string& text) {
  // Bracketed lines always start on a fresh line. After "AB;" the column is 2, so a newline is
  // written before "[BEEP]".
  if (column_ != 0) Write("\n");
  Write(text + "\n");
}

void RecordingMachine::Print(const std::string& text, std::uint8_t separator) {
  prints.emplace_back(text, separator);
  Write(text);
  // Separator 0 ends the line, separator 2 pads to the next zone, and 1 leaves the column where
  // the text stopped.
  if (separator == 0) {
    transcript += '\n';
    column_ = 0;
  } else if (separator == 2) {
    // This is the next multiple of 8. From column 9 it is 16, so 7 spaces are written. From column
    // 8 it is also 16, so text already at a zone start still moves on to the next zone.
    const int next = (column_ / 8 + 1) * 8;
    // There is no zone at 80 or beyond, so the line ends instead of padding.
    if (next >= 80) {
      transcript += '\n';
      column_ = 0;
    } else {
      Write(std::string(static_cast<std::size_t>(next - column_), ' '));
    }
  }
}

void RecordingMachine::Cls() { Line("[CLS]"); }

std::string RecordingMachine::Inkey() {
  ++inkey_calls;
  if (keys.empty()) return {};
  std::string key = keys.front();
  keys.pop_front();
  return key;
}

std::optional<std::string> RecordingMachine::ReadLine() {
  if (input_lines.empty()) return std::nullopt;
  std::string line = input_lines.front();
  input_lines.pop_front();
  // Echoed as typed, then the line ends.
  Write(line);
  transcript += '\n';
  column_ = 0;
  return line;
}

void RecordingMachine::Beep() { Line("[BEEP]"); }

void RecordingMachine::Click(double n) { Line("[CLICK " + FormatNumber(n) + "]"); }

void RecordingMachine::Sound(const std::vector<double>& frequencies_hz, double duration_ms, double wave_set) {
  std::string line = "[SOUND ";
  for (std::size_t i = 0; i < frequencies_hz.size(); ++i) {
    if (i > 0) line += ',';
    line += FormatNumber(frequencies_hz[i]);
  }
  Line(line + " " + FormatNumber(duration_ms) + " " + FormatNumber(wave_set) + "]");
}

std::uint8_t RecordingMachine::Peek(double address) {
  // A memory image whose byte is its address's low byte.
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::trunc(address)) & 0xFF);
}

double RecordingMachine::Rnd(double x) {
  if (next_rnd_ < rnd_values.size()) return rnd_values[next_rnd_++];
  // Once the queue is used up, RND(0) answers 0.25 and any other argument answers 0.5.
  return x == 0 ? 0.25 : 0.5;
}

void RecordingMachine::Randomize() { Line("[RANDOMIZE]"); }

void RecordingMachine::Report(const std::string& message) { Line("[REPORT " + message + "]"); }

bool RecordingMachine::StopRequested() {
  ++polls;
  // With stop_at_poll 3, the first two polls answer false and the third and every later one answer
  // true.
  return stop_at_poll > 0 && polls >= stop_at_poll;
}

}  // namespace kalvera::basic::test

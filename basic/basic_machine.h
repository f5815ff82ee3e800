#pragma once
// What a program from source needs outside itself: the screen, the keys, the
// sounds, the memory image and chance. The window runs it on the machine's
// runtime (runtime_machine.h); kalvera-basic runs it on a terminal; tests
// record it. All text is Windows-1250 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvera::basic {

class BasicMachine {
 public:
  virtual ~BasicMachine() = default;

  // One PRINT statement: its items joined into one text, and how it ended
  // (0 new line, 1 ";" stay, 2 "," next 8-column zone).
  virtual void Print(const std::string& text, std::uint8_t separator) = 0;
  // The column (from 0) where the next PRINT writes; TAB and "," count from it.
  virtual int Column() const = 0;
  // CLS: an empty screen, the cursor at the top.
  virtual void Cls() = 0;

  // INKEY$: the key waiting, or "" at once. Called again right after an empty
  // answer, it may wait a short while for the next event instead of spinning.
  virtual std::string Inkey() = 0;
  // INPUT: one line typed, without its end; nullopt when input has ended (or a
  // stop was asked for while it was typed).
  virtual std::optional<std::string> ReadLine() = 0;

  virtual void Beep() = 0;
  virtual void Click(double n) = 0;
  virtual void Sound(const std::vector<double>& frequencies_hz, double duration_ms, double wave_set) = 0;
  virtual std::uint8_t Peek(double address) = 0;
  // RND(x) by the runtime's rules; RANDOMIZE reseeds from the clock.
  virtual double Rnd(double x) = 0;
  virtual void Randomize() = 0;

  // A message the program goes on after (an ECMA-55 exception that continues,
  // such as a division by zero): shown to the user, the run goes on.
  virtual void Report(const std::string& message) = 0;
  // Called between statements now and then (at least every few milliseconds of
  // running): lets the window handle its events; true when the user asked the
  // program to stop (Ctrl+Break, Ctrl+C).
  virtual bool StopRequested() = 0;
};

}  // namespace kalvera::basic

/*
 * Implements the BASIC-style built-ins over the machine state: the key latch, reads of the memory
 * image, random numbers drawn from the host's chance source with one spare number kept for RND(0),
 * one-based substrings, and the values Start resets.
 */
#include "runtime/primitives.h"

#include <cmath>

#include "host/host.h"
#include "platform/message_pump.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"

namespace kalvera {

namespace {
double Draw() { return TheHost().chance.Get().Next(); }
}  // namespace

std::string INKEY() {
  Pump().ProcessPending();
  std::string key;
  // The swap returns the latched keys and leaves KeyBuffer empty in one step.
  key.swap(KeyBuffer);
  return key;
}

std::uint8_t PEEK(double address) {
  // Outside the image reads as 0; the program never asks there.
  const double a = std::trunc(address);
  // Written as a negated range test so that NaN also reads as 0, since every comparison with NaN
  // is false.
  if (!(a >= 0.0 && a < static_cast<double>(kRamSize))) return 0;
  return MachineRam[static_cast<std::size_t>(a)];
}

double RND(double x) {
  if (x > 0.0) {
    const double result = Draw();
    // A positive argument draws twice: the first number is returned, and the second is kept for a
    // later RND(0).
    Machine().last_rnd = Draw();
    return result;
  }
  if (x == 0.0) return Machine().last_rnd;
  // Any other argument, negative or NaN, reseeds and returns the kept number rather than a new
  // draw.
  TheHost().chance.Get().SeedFromClock();
  return Machine().last_rnd;
}

void SeedRnd(std::uint64_t seed) {
  TheHost().chance.Get().Seed(seed);
  Machine().last_rnd = 0.0;
}

// MID("HELLO", 2, 3) gives p 2, from 1, available 4 and n 3, so "ELL". A start below 1 counts as
// 1, and a count beyond the rest gives the rest.
std::string MID(const std::string& s, double start, double count) {
  const double p_real = std::trunc(start);
  const double n_real = std::trunc(count);
  if (s.empty() || n_real < 0.0 || std::isnan(p_real) || std::isnan(n_real)) return {};
  const double p = p_real < 1.0 ? 1.0 : p_real;
  if (p > static_cast<double>(s.size())) return {};
  const auto from = static_cast<std::size_t>(p) - 1;
  const std::size_t available = s.size() - from;
  const std::size_t n = n_real >= static_cast<double>(available) ? available : static_cast<std::size_t>(n_real);
  return s.substr(from, n);
}

void ResetRuntime() {
  scrcursor.setcol(0);
  LastWaveSet = 1;
  LastDuration = 1;
}

}  // namespace kalvera

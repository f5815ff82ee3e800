#pragma once
// The machine's key latch, memory image, RND, MID$ and the runtime reset.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/machine_state.h"

namespace kalvera {


// Processes the pending messages once, then takes and empties KeyBuffer.
std::string INKEY();
std::uint8_t PEEK(double address);
// x > 0: a new number in [0, 1) (and the next one kept for RND(0)); x = 0: the
// kept one; x < 0: reseeds from the clock.
double RND(double x);
// Seeds the generator (tests fix the draw this way) and forgets the kept number.
void SeedRnd(std::uint64_t seed);
std::string MID(const std::string& s, double start, double count);
// Start's reset: cursor column 0, SOUND's remembered set and duration 1.
void ResetRuntime();

}  // namespace kalvera

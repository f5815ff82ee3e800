#pragma once
// The built-in program: the hangman game ("šibenice") with Czech and Slovak towns.
#include <cstdint>

#include "runtime/machine_state.h"

namespace kalvera {

// Runs the game from the rules question to the farewell and returns when the
// player declines another game. Not re-entrant.
void RunProgram();

// GOSUB and RETURN: the codes that name where a RETURN goes on.

// The draw of a game: a whole number from 1 to 100 that picks the town,
// Int(RND(1) * 100) + 1. RND's numbers come from the host's chance, so a test
// chooses the town there.
double DrawTownByRnd();
// The draw that a value of RND(1) gives: Int(rnd * 100) + 1.
double DrawFromRnd(double rnd);

}  // namespace kalvera

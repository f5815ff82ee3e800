#pragma once
// The built-in program: the hangman game.
namespace kalvera {

void RunProgram();

}  // namespace kalvera

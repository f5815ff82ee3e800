#pragma once
// The input state, with its one owner and one reset: KeyHeld, which keys are
// down by Windows virtual-key number (Qt has no asynchronous key state, so the
// main window's key filter notes every press and release here before the key
// handlers run), and the Braille chord and prefix being typed.
#include <bitset>
#include <string>

namespace kalvera {

struct InputState {
  std::bitset<256> held_keys;
  std::string braille_chord;   // BrailleChord (input/braille.h)
  std::string braille_prefix;  // BraillePrefix
};

InputState& Input();
// No key held, no chord, no prefix (tests call it before each test).
void ResetInputState();

bool KeyHeld(int virtual_key);
void NoteKeyDown(int virtual_key);
void NoteKeyUp(int virtual_key);
// Forgets every key (the window lost the keyboard, so releases will not come).
void ForgetHeldKeys();

}  // namespace kalvera

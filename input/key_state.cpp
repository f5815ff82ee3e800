/*
 * Keeps the one InputState object. The global Braille references are bound to its strings, so
 * resetting the state clears the chord and the prefix too. Key numbers outside 0 to 255 are
 * ignored by the held-key functions.
 */
#include "input/key_state.h"

#include "input/braille.h"

namespace kalvera {

namespace {
InputState the_input;
// std::bitset's test, set and reset throw std::out_of_range for a bad index. This check turns such
// a key into "not held" or into no change instead.
bool InRange(int key) { return key >= 0 && key < 256; }
}  // namespace

InputState& Input() { return the_input; }

std::string& BrailleChord = the_input.braille_chord;
std::string& BraillePrefix = the_input.braille_prefix;

// Assigning a fresh value keeps the same object, so BrailleChord and BraillePrefix stay bound to
// it.
void ResetInputState() { the_input = InputState{}; }

bool KeyHeld(int virtual_key) {
  return InRange(virtual_key) && the_input.held_keys.test(static_cast<std::size_t>(virtual_key));
}

void NoteKeyDown(int virtual_key) {
  if (InRange(virtual_key)) the_input.held_keys.set(static_cast<std::size_t>(virtual_key));
}

void NoteKeyUp(int virtual_key) {
  if (InRange(virtual_key)) the_input.held_keys.reset(static_cast<std::size_t>(virtual_key));
}

void ForgetHeldKeys() { the_input.held_keys.reset(); }

}  // namespace kalvera

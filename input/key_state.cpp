#include "input/key_state.h"

#include <bitset>

namespace kalvera {

namespace {
std::bitset<256> held_keys;
bool InRange(int key) { return key >= 0 && key < 256; }
}  // namespace

bool KeyHeld(int virtual_key) { return InRange(virtual_key) && held_keys.test(static_cast<std::size_t>(virtual_key)); }

void NoteKeyDown(int virtual_key) {
  if (InRange(virtual_key)) held_keys.set(static_cast<std::size_t>(virtual_key));
}

void NoteKeyUp(int virtual_key) {
  if (InRange(virtual_key)) held_keys.reset(static_cast<std::size_t>(virtual_key));
}

void ForgetHeldKeys() { held_keys.reset(); }

}  // namespace kalvera

#pragma once
// The main window's three key handlers: they turn PC keys into the machine's
// key codes in KeyBuffer. The window calls them for every key it sees, in the
// order key-down, key press (keys that type a character), key release; an
// auto-repeat repeats the first two. KeyHeld must already know the key.
#include <cstdint>

namespace kalvera {

// The modifiers held at a key event.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// key: a Windows virtual-key number (input/key_mapping.h).
void FormKeyDown(int key, KeyModifiers shift);
// What every key-down does first: speech and a sounding SOUND are cut off.
void CutSpeechAndSound();

// key: the typed character, one Windows-1250 byte.
void FormKeyPress(char key);
void FormKeyUp(int key, KeyModifiers shift);

// The code of an arrow key-down: 128 + 1 Up + 2 Down + 4 Left + 8 Right held,
// + 16 with Shift, + 32 with the space bar held.
std::uint8_t ArrowCode(bool up, bool down, bool left, bool right, bool shift, bool space);

}  // namespace kalvera

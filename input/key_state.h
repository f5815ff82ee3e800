#pragma once
// KeyHeld: which keys are down, by Windows virtual-key number. Qt has no
// asynchronous key state, so the main window's key filter notes every press
// and release here before the key handlers run.
namespace kalvera {

bool KeyHeld(int virtual_key);
void NoteKeyDown(int virtual_key);
void NoteKeyUp(int virtual_key);
// Forgets every key (the window lost the keyboard, so releases will not come).
void ForgetHeldKeys();

}  // namespace kalvera

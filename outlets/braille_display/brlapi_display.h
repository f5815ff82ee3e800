#pragma once
// The Braille display through BRLTTY's BrlAPI. Without BRLTTY the program runs
// as ever; a BRLTTY that starts later or comes back, or gets its display only
// later, is taken on a timer and shown what the display shows.
#include <cstdint>

#include "outlets/braille_display/braille_display.h"

namespace kalvera {

// The display's outlet, created at the first call (on the UI thread, with an
// application object): it connects as soon as it is switched on.
Outlet* BrailleDisplayOutlet();
// The switch of the Settings menu: off, it neither connects nor writes.
void SetBrailleDisplayOn(bool on);
bool BrailleDisplayOn();
// What a BrlAPI key code (brlapi_keyCode_t) is on the display: the commands
// and keys the program uses, and kOther for the rest.
DisplayKey DisplayKeyOfBrlapiCode(std::uint64_t code);

// Connected to a display with cells (for the benchmark).
bool BrailleDisplayReady();
// Whether a window of the program that speaks for itself is active; while
// another one is, the display goes back to the screen reader.
void SetBrailleDisplayOwnsFocus(bool owns);

}  // namespace kalvera

#pragma once
// Key repeat on an X11 display as Windows delivers it: a held key repeats its
// press and sends its release once, when it comes up.

namespace kalvera {

// Asks the X server not to send a release before each repeated press. Qt tells
// such releases from real ones only by peeking at its event queue, which fails
// on a busy machine, and a repeat taken for a release would type the key again.
// Does nothing on other platforms. Call once the application object exists.
void UseDetectableKeyRepeat();

}  // namespace kalvera

#pragma once
// Opening the screen review from the main window: the lock byte, the latch,
// the tones and what is said around the dialog. The dialog itself belongs to
// the windows: the host's review part shows it.

namespace kalvera {

// Up or Down alone in the main window, once Start was chosen. Nothing happens
// while the memory image's lock byte holds 1.
void OpenScreenReview();

}  // namespace kalvera

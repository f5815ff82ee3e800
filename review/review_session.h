#pragma once
// Opening the screen review from the main window: the lock byte, the latch,
// the tones and what is said around the dialog. The dialog itself belongs to
// the windows, which install how it is shown.
#include <functional>
#include <string>

namespace kalvera {

// How the window layer shows the review.
struct ReviewView {
  // Puts the screen's text into the view and gives the view the focus.
  std::function<void(const std::string& screen_text)> show_text;
  // Runs the dialog modally; returns when it closes.
  std::function<void()> run_modal;
};
extern ReviewView ReviewDialog;

// Up or Down alone in the main window, once Start was chosen. Nothing happens
// while the memory image's lock byte holds 1.
void OpenScreenReview();

}  // namespace kalvera

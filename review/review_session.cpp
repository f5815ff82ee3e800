#include "review/review_session.h"

#include "base/resource_localizer.h"
#include "runtime/primitives.h"
#include "runtime/screen_lines.h"
#include "runtime/sound_statements.h"
#include "speech/speech_output.h"

namespace kalvera {

ReviewView ReviewDialog;

namespace {
// The byte of the memory image that keeps the review closed when it holds 1.
constexpr double kReviewLockAddress = 50730;

void ReviewTones() { SOUND({300, 450}, 100, 5); }
}  // namespace

void OpenScreenReview() {
  if (PEEK(kReviewLockAddress) == 1) return;
  KeyBuffer.clear();
  if (ReviewDialog.show_text) ReviewDialog.show_text(Screen().Text());
  ReviewTones();
  SpeakNoWait(LocalText(26));
  if (ReviewDialog.run_modal) ReviewDialog.run_modal();  // ends only with the cancel result
  ReviewTones();
  SpeakAndWait(LocalText(30));
}

}  // namespace kalvera

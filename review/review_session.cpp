#include "review/review_session.h"

#include "base/resource_localizer.h"
#include "host/host.h"
#include "host/screen_lines.h"
#include "runtime/primitives.h"
#include "runtime/sound_statements.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {
// The byte of the memory image that keeps the review closed when it holds 1.
constexpr double kReviewLockAddress = 50730;

void ReviewTones() { SOUND({300, 450}, 100, 5); }
}  // namespace

void OpenScreenReview() {
  if (PEEK(kReviewLockAddress) == 1) return;
  KeyBuffer.clear();
  ReviewHost& dialog = TheHost().review.Get();
  const std::string text = Screen().Text();
  dialog.ShowReview(text);
  TheHost().outlets.ReviewOpened(text);
  ReviewTones();
  SpeakNoWait(LocalText(26));
  dialog.RunReview();  // ends only with the cancel result
  TheHost().outlets.ReviewClosed();
  ReviewTones();
  SpeakAndWait(LocalText(30));
}

}  // namespace kalvera

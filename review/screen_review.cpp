/*
 * Answers the review's key events over its CR LF text. ReviewText finds lines by counting '\n'
 * bytes, so each break counts as two positions. ReviewKeyDown stops speech and, on F2, says the
 * caret's line and column. ReviewKeyUp first tells the outlets where the caret landed; then, when
 * a voice is ready, it reads the line, word or character the key reached. The ReviewAtEdge flag
 * carries over from one key release to the next, so that staying at an edge clicks, and
 * ResetReviewState clears it.
 */
#include "review/screen_review.h"

#include <algorithm>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "runtime/sound_statements.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"

namespace kalvera {

namespace {
ReviewState the_review;
}  // namespace

ReviewState& Review() { return the_review; }
// Bound once to the field of the_review; ResetReviewState assigns a new value to the_review rather
// than replacing the object, so this reference stays valid.
bool& ReviewAtEdge = the_review.at_edge;

void ResetReviewState() { the_review = ReviewState{}; }

int ReviewText::LineFromChar(int position) const {
  const auto end = text_.begin() + std::clamp(position, 0, Length());
  return static_cast<int>(std::count(text_.begin(), end, '\n'));
}

int ReviewText::LineCount() const {
  if (text_.empty()) return 0;
  const int breaks = static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
  // "AB\r\nCD" has one break and gives 2 lines; "AB\r\nCD\r\n" has two breaks but also gives 2,
  // since no line follows the final break.
  return text_.back() == '\n' ? breaks : breaks + 1;
}

int ReviewText::LineStart(int line) const {
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    const std::size_t next = text_.find('\n', start);
    // A line number past the last break gives the end of the text.
    if (next == std::string::npos) return Length();
    start = next + 1;
  }
  return static_cast<int>(start);
}

std::string ReviewText::LineText(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  const auto start = static_cast<std::size_t>(LineStart(line));
  std::size_t end = text_.find('\n', start);
  if (end == std::string::npos) end = text_.size();
  // Drops the CR of the CR LF pair, so the line's text holds no break characters.
  if (end > start && text_[end - 1] == '\r') --end;
  return text_.substr(start, end - start);
}

namespace {

// The first release that finds the caret at an edge only sets the flag; each further release still
// at an edge clicks; a release away from the edges clears the flag.
void NoteEdge(bool at_edge) {
  if (!at_edge) {
    ReviewAtEdge = false;
  } else if (!ReviewAtEdge) {
    ReviewAtEdge = true;
  } else {
    CLICK(16);
  }
}

bool IsLineKey(int key) { return key == review_keys::kUp || key == review_keys::kDown; }
bool IsCharacterKey(int key) {
  return key == review_keys::kLeft || key == review_keys::kRight || key == review_keys::kHome ||
         key == review_keys::kEnd;
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string WordAt(const std::string& text, int caret) {
  const auto start = static_cast<std::size_t>(caret);
  std::size_t end = text.find_first_of(WordSeparators, start);
  if (end == std::string::npos) end = text.size();
  return text.substr(start, end - start);
}

}  // namespace

bool ReviewKeyDown(int virtual_key, const ReviewText& text, int caret) {
  if (VoiceReady) {
    StopSpeech();
    if (virtual_key == review_keys::kF2) {
      const int line = text.LineFromChar(caret);
      int start = 0;
      for (int i = 0; i < line; ++i) start += static_cast<int>(text.LineText(i).size()) + 2;
      const int column = caret - start + 1;
      SpeakAndWait(LocalText(31) + " " + std::to_string(line + 1) + ", " + LocalText(32) + " " +
                   std::to_string(column));
    }
  }
  // Escape closes the dialog whether or not a voice is ready.
  return virtual_key == review_keys::kEscape;
}

void ReviewKeyUp(int virtual_key, bool ctrl_held, const ReviewText& text, int caret) {
  if (IsLineKey(virtual_key) || IsCharacterKey(virtual_key)) {
    // Where the caret went, for every outlet (a display follows it, speech or not).
    const int line = text.LineFromChar(caret);
    TheHost().outlets.ReviewMoved(line, text.LineText(line), caret - text.LineStart(line));
  }
  if (!VoiceReady) return;
  if (IsLineKey(virtual_key)) {
    const int line = text.LineFromChar(caret);
    // line can reach LineCount when the caret stands after a final break, and that counts as an
    // edge.
    NoteEdge(line == 0 || line >= text.LineCount());
    const std::string row = text.LineText(line);
    // An empty line is announced with LocalText(29) instead of speaking nothing.
    SpeakAndWait(row.empty() ? LocalText(29) : row);
    return;
  }
  if (!IsCharacterKey(virtual_key)) return;
  // For Left, Right, Home and End the edges are the first and last caret positions of the whole
  // text.
  NoteEdge(caret == 0 || caret == text.Length());
  if (text.Text().empty()) return;
  if (ctrl_held) {
    if (virtual_key == review_keys::kLeft || virtual_key == review_keys::kRight)
      SpeakAndWait(WordAt(text.Text(), caret));
    return;
  }
  // A caret at the end of the text has no character after it, so nothing is said.
  if (caret < text.Length()) SpeakChar(std::string(1, text.Text()[static_cast<std::size_t>(caret)]));
}

// Skips blanks backwards, then the word itself. In "ab  cd", caret 4 gives 0, and caret 6 gives 4.
int PreviousWordStart(const std::string& text, int caret) {
  int p = std::clamp(caret, 0, static_cast<int>(text.size()));
  while (p > 0 && IsBlank(text[static_cast<std::size_t>(p - 1)])) --p;
  while (p > 0 && !IsBlank(text[static_cast<std::size_t>(p - 1)])) --p;
  return p;
}

// Skips the rest of the current word, then the blanks after it. In "ab  cd", caret 0 gives 4, and
// a caret at the end stays at 6.
int NextWordStart(const std::string& text, int caret) {
  const int length = static_cast<int>(text.size());
  int p = std::clamp(caret, 0, length);
  while (p < length && !IsBlank(text[static_cast<std::size_t>(p)])) ++p;
  while (p < length && IsBlank(text[static_cast<std::size_t>(p)])) ++p;
  return p;
}

}  // namespace kalvera

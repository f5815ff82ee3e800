#pragma once
// What the screen review does with the keys, apart from the dialog that shows
// the text. Positions count every line break as two characters (CR LF), as the
// screen text has them, so a full screen has positions up to 1,968.
#include <string>

#include "runtime/machine_state.h"

namespace kalvera {

// WordSeparators, the characters that end a word read with Ctrl+Left or
// Ctrl+Right, are part of the machine's state: the voice dialog sets them.

// The review's state, with its one owner and one reset.
struct ReviewState {
  bool at_edge = false;  // ReviewAtEdge: the previous key release found the caret at an edge
};
ReviewState& Review();
extern bool& ReviewAtEdge;
// Tests call it before each test.
void ResetReviewState();

// The review's text with the line queries of a multi-line edit control.
class ReviewText {
 public:
  explicit ReviewText(std::string text = {}) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  // The index of the line that holds the position (the line after the last
  // break for positions at the end).
  int LineFromChar(int position) const;
  // Lines without the empty line after a final break.
  int LineCount() const;
  int LineStart(int line) const;
  // The text of line i without its break; "" past the last line.
  std::string LineText(int line) const;

 private:
  std::string text_;
};

// Virtual-key numbers the review acts on.
namespace review_keys {
inline constexpr int kEscape = 27;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF2 = 113;
}  // namespace review_keys

// A key pressed in the view, before the view moves its caret. Returns true
// when the dialog is to close (Escape).
bool ReviewKeyDown(int virtual_key, const ReviewText& text, int caret);
// A key released in the view, after the caret moved: reads what the key reached,
// and tells the outlets where the caret stands.
void ReviewKeyUp(int virtual_key, bool ctrl_held, const ReviewText& text, int caret);

// Where Ctrl+Left and Ctrl+Right move the caret: to the start of the previous
// or next word, words being parted by spaces and line breaks.
int PreviousWordStart(const std::string& text, int caret);
int NextWordStart(const std::string& text, int caret);

}  // namespace kalvera

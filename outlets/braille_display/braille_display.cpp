#include "outlets/braille_display/braille_display.h"

#include <algorithm>

#include "base/resource_localizer.h"
#include "host/host.h"
#include "host/screen_lines.h"
#include "input/braille.h"
#include "input/key_handlers.h"
#include "runtime/machine_state.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {

// The text of a line without the spaces PRINT pads it with.
int TextEnd(const std::string& line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

// Dots 1 to 6 of a cell as the six-key mode writes a chord ("1345"); no dot
// is the space bar alone. Dots 7 and 8 have no meaning in the table.
std::string ChordOfDots(int dots) {
  std::string chord;
  for (int dot = 0; dot < 6; ++dot)
    if ((dots & (1 << dot)) != 0) chord += static_cast<char>('1' + dot);
  return chord.empty() ? std::string(" ") : chord;
}

}  // namespace

int BrailleDisplay::SegmentOf(int column) const {
  const int width = port_.Width();
  if (width <= 0) return 0;
  return std::clamp(column, 0, kScreenColumns - 1) / width * width;
}

void BrailleDisplay::CursorMoved(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void BrailleDisplay::Printed(const std::string& /*text*/) {
  shown_output_ = true;
  typing_ = false;
  // The cursor has already moved on: at the start of a line, the PRINT ended
  // with a new line and its text is on the line above.
  if (cursor_column_ == 0 && cursor_row_ > 0) {
    row_ = cursor_row_ - 1;
    first_column_ = SegmentOf(TextEnd(Screen().Line(row_)) - 1);
  } else {
    row_ = cursor_row_;
    first_column_ = SegmentOf(cursor_column_ - 1);
  }
  if (!reviewing_) Show();
}

void BrailleDisplay::InputLineChanged(int row, const std::string& text, int caret) {
  shown_output_ = true;
  typing_ = true;
  row_ = row;
  input_text_ = text;
  input_caret_ = std::clamp(caret, 0, static_cast<int>(text.size()));
  const int width = port_.Width();
  // The part of the line that holds the caret, as the output shows the part
  // that holds its end; the line may be longer than the screen.
  if (width > 0) first_column_ = input_caret_ / width * width;
  if (!reviewing_) Show();
}

void BrailleDisplay::InputLineClosed() { typing_ = false; }

void BrailleDisplay::ReviewOpened(const std::string& screen_text) {
  shown_output_ = true;
  reviewing_ = true;
  review_text_ = ReviewText(screen_text);
  review_row_ = 0;
  review_caret_ = 0;
  first_column_ = 0;
  Show();
}

void BrailleDisplay::ReviewMoved(int row, const std::string& /*line*/, int column) {
  if (!reviewing_) return;
  review_row_ = row;
  review_caret_ = review_text_.LineStart(row) + column;
  first_column_ = SegmentOf(column);
  Show();
}

void BrailleDisplay::ReviewClosed() {
  reviewing_ = false;
  Printed({});
}

std::string BrailleDisplay::ShownText() const {
  if (typing_ && !reviewing_) {
    std::string shown = input_text_.substr(std::min(input_text_.size(), static_cast<std::size_t>(first_column_)));
    shown.resize(static_cast<std::size_t>(port_.Width()), ' ');
    return shown;
  }
  // Before anything is printed, the program's name tells a deafblind user
  // that it has started.
  std::string line = reviewing_      ? review_text_.LineText(review_row_)
                     : shown_output_ ? Screen().Line(row_)
                                     : LocalText(1);
  line.resize(kScreenColumns, ' ');
  std::string shown = line.substr(static_cast<std::size_t>(first_column_));
  shown.resize(static_cast<std::size_t>(port_.Width()), ' ');
  return shown;
}

int BrailleDisplay::CursorCell() const {
  int column = -1;
  if (reviewing_) {
    column = review_caret_ - review_text_.LineStart(review_row_);
  } else if (typing_) {
    column = input_caret_;
  } else if (!shown_output_) {
    column = -1;
  } else if (cursor_row_ == row_) {
    column = cursor_column_;
  }
  const int cell = column - first_column_;
  return column >= 0 && cell >= 0 && cell < port_.Width() ? cell : -1;
}

void BrailleDisplay::Show() {
  if (port_.Width() <= 0) return;  // no cells to write on
  port_.Write(ShownText(), CursorCell());
}

void BrailleDisplay::Refresh() {
  if (reviewing_) {
    first_column_ = SegmentOf(review_caret_ - review_text_.LineStart(review_row_));
  } else if (typing_) {
    const int width = port_.Width();
    first_column_ = width > 0 ? input_caret_ / width * width : 0;
  } else {
    first_column_ = SegmentOf(first_column_);
  }
  Show();
}

void BrailleDisplay::KeyPressed(DisplayKey key) {
  if (port_.Width() <= 0) return;
  if (reviewing_) {
    ReviewKey(key);
  } else if (!typing_ || !InputKey(key)) {
    OutputKey(key);
  }
}

void BrailleDisplay::OutputKey(DisplayKey key) {
  const int width = port_.Width();
  switch (key.kind) {
    case DisplayKey::kPanLeft:
      if (first_column_ == 0) return;
      first_column_ = std::max(0, first_column_ - width);
      break;
    case DisplayKey::kPanRight:
      if (first_column_ + width >= kScreenColumns) return;
      first_column_ += width;
      break;
    case DisplayKey::kLineUp:
      if (row_ == 0) return;
      --row_;
      break;
    case DisplayKey::kLineDown:
      if (row_ >= kScreenRows - 1) return;
      ++row_;
      break;
    case DisplayKey::kRoute: {
      const int column = first_column_ + key.argument;
      if (key.argument < 0 || key.argument >= width || column >= kScreenColumns) return;
      std::string line = Screen().Line(row_);
      line.resize(kScreenColumns, ' ');
      StopSpeech();
      SpeakChar(std::string(1, line[static_cast<std::size_t>(column)]));
      return;
    }
    case DisplayKey::kDots:
    case DisplayKey::kSpace:
    case DisplayKey::kEnter:
    case DisplayKey::kBackspace:
      Type(key);
      return;
    case DisplayKey::kOther:
      return;
  }
  Show();
}

bool BrailleDisplay::InputKey(DisplayKey key) {
  const int width = port_.Width();
  const int length = static_cast<int>(input_text_.size());
  switch (key.kind) {
    case DisplayKey::kPanLeft:
      if (first_column_ > 0) first_column_ = std::max(0, first_column_ - width);
      break;
    case DisplayKey::kPanRight:
      // One cell past the text stays reachable: the caret may stand at its end.
      if (first_column_ + width <= length) first_column_ += width;
      break;
    case DisplayKey::kRoute:
      if (key.argument < 0 || key.argument >= width) return true;
      // The command line moves its caret, says the character and shows the line again.
      TheHost().input_line.Get().PlaceInputCaret(std::min(first_column_ + key.argument, length));
      return true;
    case DisplayKey::kLineUp:
    case DisplayKey::kLineDown:
      // Looking at the lines around: the screen's lines until the next key typed.
      typing_ = false;
      first_column_ = 0;
      return false;
    default:
      return false;
  }
  Show();
  return true;
}

void BrailleDisplay::Type(DisplayKey key) {
  CutSpeechAndSound();
  switch (key.kind) {
    case DisplayKey::kDots:
      KeyBuffer = ChordToText(ChordOfDots(key.argument));
      break;
    case DisplayKey::kSpace:
      KeyBuffer = ChordToText(" ");
      break;
    case DisplayKey::kEnter:
      BraillePrefix.clear();
      KeyBuffer = "\r";
      break;
    case DisplayKey::kBackspace:
      BraillePrefix.clear();
      KeyBuffer = "\b";
      break;
    default:
      break;
  }
}

void BrailleDisplay::ReviewKey(DisplayKey key) {
  const int width = port_.Width();
  const int start = review_text_.LineStart(review_row_);
  const int length = static_cast<int>(review_text_.LineText(review_row_).size());
  const int column = review_caret_ - start;
  switch (key.kind) {
    case DisplayKey::kPanLeft:
      if (first_column_ == 0) return;
      MoveReview(review_keys::kLeft, start + std::max(0, first_column_ - width));
      return;
    case DisplayKey::kPanRight:
      if (first_column_ + width >= length) return;
      MoveReview(review_keys::kRight, start + first_column_ + width);
      return;
    case DisplayKey::kLineUp:
    case DisplayKey::kLineDown: {
      const bool up = key.kind == DisplayKey::kLineUp;
      const int row = std::clamp(review_row_ + (up ? -1 : 1), 0, std::max(0, review_text_.LineCount() - 1));
      const int target = std::min(column, static_cast<int>(review_text_.LineText(row).size()));
      MoveReview(up ? review_keys::kUp : review_keys::kDown, review_text_.LineStart(row) + target);
      return;
    }
    case DisplayKey::kRoute:
      if (key.argument < 0 || key.argument >= width) return;
      MoveReview(review_keys::kRight, start + std::min(first_column_ + key.argument, length));
      return;
    default:
      return;  // the review takes no typing
  }
}

void BrailleDisplay::MoveReview(int virtual_key, int caret) {
  ReviewKeyDown(virtual_key, review_text_, review_caret_);
  TheHost().review.Get().PlaceReviewCaret(caret);
  review_caret_ = caret;
  // Reads what the caret reached as the review's own key does, and tells every
  // outlet, this display too, where the caret went.
  ReviewKeyUp(virtual_key, false, review_text_, caret);
}

}  // namespace kalvera

#pragma once
// What a Braille display shows and what its keys do. In the main window it
// follows the output: the line where the last PRINT ended, panned to the part
// that holds its end. While the review is open it shows the review's line and
// caret, and its keys move the review. While a line is typed on the command
// line it shows that line with its caret, and a routing key moves the caret.
// Until the first output it shows the program's name, not empty cells.
#include <string>

#include "host/outlets.h"
#include "outlets/braille_display/display_port.h"
#include "review/screen_review.h"

namespace kalvera {

class BrailleDisplay final : public Outlet {
 public:
  explicit BrailleDisplay(DisplayPort& port) : port_(port) {}

  void Printed(const std::string& text) override;
  void CursorMoved(int row, int column) override;
  void ReviewMoved(int row, const std::string& line, int column) override;
  void ReviewOpened(const std::string& screen_text) override;
  void ReviewClosed() override;
  void InputLineChanged(int row, const std::string& text, int caret) override;
  void InputLineClosed() override;

  // A key of the display. Keys it does not use do nothing.
  void KeyPressed(DisplayKey key);
  // Writes what is shown again: a display that came back, or changed width.
  void Refresh();

  int ShownRow() const { return row_; }
  int ShownColumn() const { return first_column_; }

 private:
  std::string ShownText() const;
  int CursorCell() const;
  void Show();
  // The start of the part of the display's width that holds this column.
  int SegmentOf(int column) const;
  void OutputKey(DisplayKey key);
  void ReviewKey(DisplayKey key);
  void MoveReview(int virtual_key, int caret);
  void Type(DisplayKey key);
  // The input line's keys; false for a key the output's keys take.
  bool InputKey(DisplayKey key);

  DisplayPort& port_;
  int row_ = 0;           // the screen line shown
  int first_column_ = 0;  // its first column on the display
  int cursor_row_ = 0;    // where the next PRINT writes
  int cursor_column_ = 0;
  bool reviewing_ = false;
  ReviewText review_text_;
  int review_row_ = 0;
  int review_caret_ = 0;  // a position in review_text_
  bool typing_ = false;   // the input line is shown
  std::string input_text_;
  int input_caret_ = 0;        // a position in input_text_
  bool shown_output_ = false;  // something was printed, typed or reviewed since the start
};

}  // namespace kalvera

#pragma once
// The machine's output that any number of outlets receive: the window's text
// screen, speech, a Braille display. Each outlet overrides what it shows; the
// events come in the order they happen, on the UI thread.
#include <string>
#include <vector>

namespace kalvera {

class Outlet {
 public:
  virtual ~Outlet() = default;
  // PRINT wrote the text (Windows-1250) on the screen; the cursor has moved on.
  virtual void Printed(const std::string& /*text*/) {}
  // The machine's screen changed: line row now holds text; line row was taken
  // out (the screen scrolled); a line was added at the bottom; every line was
  // taken out. An outlet that shows the screen's lines follows these.
  virtual void LineSet(int /*row*/, const std::string& /*text*/) {}
  virtual void LineDeleted(int /*row*/) {}
  virtual void LineAppended(const std::string& /*text*/) {}
  virtual void LinesCleared() {}
  // Where the next PRINT writes (row 0..23, column 0..80), after each PRINT.
  virtual void CursorMoved(int /*row*/, int /*column*/) {}
  // A text (Windows-1250) the program says, also while speech is off; for a
  // key, its spoken name.
  virtual void Spoken(const std::string& /*text*/) {}
  // The review's caret stands on this line (its number from 0 and its text) at
  // this column (from 0).
  virtual void ReviewMoved(int /*row*/, const std::string& /*line*/, int /*column*/) {}
  // The review opened over this copy of the screen (lines ending in CR LF),
  // its caret at the start; and it closed.
  virtual void ReviewOpened(const std::string& /*screen_text*/) {}
  virtual void ReviewClosed() {}
  // The command line's input line: the whole text typed (Windows-1250, also
  // past the screen's width), shown from column 0 of row, with its caret at
  // this position of the text; and the line is no longer typed (Enter ended
  // it, or the command line ended).
  virtual void InputLineChanged(int /*row*/, const std::string& /*text*/, int /*caret*/) {}
  virtual void InputLineClosed() {}
};

class OutletList {
 public:
  // In the order of registration; an outlet added twice receives once.
  void Add(Outlet* outlet);
  void Remove(const Outlet* outlet);
  void Clear() { outlets_.clear(); }
  int Count() const { return static_cast<int>(outlets_.size()); }

  void Printed(const std::string& text) const;
  void LineSet(int row, const std::string& text) const;
  void LineDeleted(int row) const;
  void LineAppended(const std::string& text) const;
  void LinesCleared() const;
  void CursorMoved(int row, int column) const;
  void Spoken(const std::string& text) const;
  void ReviewMoved(int row, const std::string& line, int column) const;
  void ReviewOpened(const std::string& screen_text) const;
  void ReviewClosed() const;
  void InputLineChanged(int row, const std::string& text, int caret) const;
  void InputLineClosed() const;

 private:
  std::vector<Outlet*> outlets_;
};

}  // namespace kalvera

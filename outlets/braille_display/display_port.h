#pragma once
// A refreshable Braille display as the program sees it: a row of cells that
// shows a text with a cursor, and keys. BrlAPI is one port; tests record.
#include <string>

namespace kalvera {

// A key of the display, already told apart from the rest by the port.
struct DisplayKey {
  enum Kind {
    kPanLeft,    // the window one width to the left
    kPanRight,   // and to the right
    kLineUp,
    kLineDown,
    kRoute,      // a routing key; argument: its cell from 0
    kDots,       // dots typed on the Braille keys; argument: bit 0 dot 1 .. bit 7 dot 8
    kSpace,
    kEnter,
    kBackspace,
    kOther,      // a key the program does not use
  };
  Kind kind = kOther;
  int argument = 0;
};

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;
  // Cells in the row; 0 while there is no display.
  virtual int Width() const = 0;
  // Shows the text (Windows-1250, exactly Width() characters) with the
  // cursor on this cell (from 0), or no cursor for -1.
  virtual void Write(const std::string& cp1250_text, int cursor) = 0;
};

}  // namespace kalvera

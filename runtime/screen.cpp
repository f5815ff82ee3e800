/*
 * Keeps the text screen that PRINT writes. Text goes into the screen lines at the scrcursor
 * position and wraps into the lines below; when the cursor passes the last row, the first line is
 * dropped and an empty one appended. The cursor then moves as PrintSeparator asks, and the outlets
 * are told where it stands. SpokenFormOf separately splits a printed text into its leading pause
 * marks and the text to speak.
 */
#include "runtime/screen.h"

#include <algorithm>
#include <utility>

#include "host/host.h"

namespace kalvera {

namespace {
bool IsPauseMark(char c) { return c == '.' || c == ',' || c == ';' || c == '?'; }

// Pads line r with spaces to the full width and puts text at column c.
void OverwriteAt(int r, std::size_t c, const std::string& text) {
  std::string line = Screen().Line(r);
  if (line.size() < kScreenColumns) line.append(kScreenColumns - line.size(), ' ');
  // The padding makes c at most the line's length, so the replace always lands inside the line.
  line.replace(c, text.size(), text);
  Screen().SetLine(r, line);
}
}  // namespace


void NextLine() {
  int r = scrcursor.getrow() + 1;
  // Past the last row the cursor stays there and the screen scrolls up one line.
  if (r > kScreenRows - 1) {
    r = kScreenRows - 1;
    Screen().DeleteLine(0);
    Screen().AppendLine({});
  }
  scrcursor.setrow(static_cast<std::uint8_t>(r));
  scrcursor.setcol(0);
}

namespace {
void ScreenWriteAndMove(std::string text) {
  std::size_t c = scrcursor.getcol();
  // Starting at column 70, a 25-character text puts 10 characters on this line and 15 at column 0
  // of the next, leaving the column at 15.
  if (text.size() + c > kScreenColumns) {
    do {
      const std::string piece = text.substr(0, kScreenColumns - c);
      text.erase(0, piece.size());
      OverwriteAt(scrcursor.getrow(), c, piece);
      NextLine();
      c = 0;
    } while (text.size() > kScreenColumns);
  }
  OverwriteAt(scrcursor.getrow(), c, text);
  c += text.size();
  scrcursor.setcol(static_cast<std::uint8_t>(c));
  switch (PrintSeparator) {
    case 0:
      NextLine();
      return;
    case 2:
      if (c >= 73) {
        NextLine();
        return;
      }
      // Moves to the next multiple of 8, except that a column one past a multiple moves by only 1:
      // 10 becomes 16, 16 stays, and 9 becomes 10.
      c += (c % 8 == 1) ? 1 : (8 - c % 8) % 8;
      break;
    default:
      break;
  }
  scrcursor.setcol(static_cast<std::uint8_t>(c));
}
}  // namespace

void ScreenWrite(std::string text) {
  ScreenWriteAndMove(std::move(text));
  TheHost().outlets.CursorMoved(scrcursor.getrow(), scrcursor.getcol());
}

SpokenForm SpokenFormOf(const std::string& text) {
  SpokenForm form;
  if (text.empty()) return form;
  const auto first =
      std::find_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) > 32; });
  if (first == text.end() || !IsPauseMark(*first)) {
    form.text = text;
    return form;
  }
  auto rest = first;
  // " ..Hello" gives 2 pauses and "Hello"; " ?" gives 1 pause and "", which speaks nothing.
  while (rest != text.end() && IsPauseMark(*rest)) {
    ++form.pause_count;
    ++rest;
  }
  form.text.assign(rest, text.end());
  return form;
}

void PRINT(const std::string& text, std::uint8_t separator) {
  PrintSeparator = separator;
  ScreenWrite(text);
  TheHost().outlets.Printed(text);
}

}  // namespace kalvera

/*
 * ScreenLines builds Text and Reset on its virtual line operations. VectorScreenLines keeps the
 * lines in a vector and ignores indices out of range. MachineScreen changes its vector first and
 * then reports the change to the host's outlets.
 */
#include "host/screen_lines.h"

#include "host/host.h"

namespace kalvera {

std::string ScreenLines::Text() const {
  std::string text;
  const int count = Count();
  // With the usual 24 lines this reserves 24 × (80 + 2) = 1968 bytes, so lines up to the screen's
  // width plus CR LF need no reallocation.
  text.reserve(static_cast<std::size_t>(count) * (kScreenColumns + 2));
  for (int i = 0; i < count; ++i) {
    text += Line(i);
    text += "\r\n";
  }
  return text;
}

void ScreenLines::Reset() {
  Clear();
  // These calls are virtual, so on a MachineScreen the outlets get LinesCleared followed by 24
  // LineAppended events. The constructor resets its inner vector instead, so it reports nothing.
  for (int i = 0; i < kScreenRows; ++i) AppendLine({});
}

std::string VectorScreenLines::Line(int i) const {
  if (i < 0 || i >= Count()) return {};
  return lines_[static_cast<std::size_t>(i)];
}

void VectorScreenLines::SetLine(int i, const std::string& text) {
  if (i >= 0 && i < Count()) lines_[static_cast<std::size_t>(i)] = text;
}

void VectorScreenLines::DeleteLine(int i) {
  if (i >= 0 && i < Count()) lines_.erase(lines_.begin() + i);
}

void MachineScreen::SetLine(int i, const std::string& text) {
  // The check comes before the notice, so outlets never hear about a row that does not exist.
  if (i < 0 || i >= Count()) return;
  lines_.SetLine(i, text);
  TheHost().outlets.LineSet(i, text);
}

void MachineScreen::DeleteLine(int i) {
  if (i < 0 || i >= Count()) return;
  lines_.DeleteLine(i);
  TheHost().outlets.LineDeleted(i);
}

void MachineScreen::AppendLine(const std::string& text) {
  lines_.AppendLine(text);
  TheHost().outlets.LineAppended(text);
}

void MachineScreen::Clear() {
  lines_.Clear();
  TheHost().outlets.LinesCleared();
}

}  // namespace kalvera

/*
 * Holds the typed line and a caret index kept between 0 and the text's size. Each edit or move
 * returns what the prompt speaks for it.
 */
#include "command_line/line_editor.h"

#include <algorithm>

namespace kalvera {

bool LineEditor::Insert(const std::string& text) {
  // Written as a subtraction, which cannot wrap because text_ never exceeds kMaxLength. With 65530
  // characters stored, a 7-character paste is refused.
  if (text.size() > kMaxLength - text_.size()) return false;
  text_.insert(caret_, text);
  caret_ += text.size();
  return true;
}

std::optional<char> LineEditor::Backspace() {
  if (caret_ == 0) return std::nullopt;
  // The caret steps back first, so it indexes the deleted character and then stands where that
  // character was.
  --caret_;
  const char deleted = text_[caret_];
  text_.erase(caret_, 1);
  return deleted;
}

std::optional<char> LineEditor::Left() {
  if (caret_ > 0) --caret_;
  return CharAtCaret();
}

std::optional<char> LineEditor::Right() {
  if (caret_ < text_.size()) ++caret_;
  return CharAtCaret();
}

std::optional<char> LineEditor::Home() { return MoveTo(0); }

std::optional<char> LineEditor::End() { return MoveTo(text_.size()); }

std::optional<char> LineEditor::MoveTo(std::size_t column) {
  caret_ = std::min(column, text_.size());
  return CharAtCaret();
}

std::optional<char> LineEditor::CharAtCaret() const {
  // A caret at the text's size stands at the end of the line, where there is no character.
  if (caret_ >= text_.size()) return std::nullopt;
  return text_[caret_];
}

void LineEditor::Set(const std::string& text) {
  // Cutting here keeps text_ within kMaxLength, which Insert's check relies on.
  text_ = text.substr(0, kMaxLength);
  caret_ = text_.size();
}

}  // namespace kalvera

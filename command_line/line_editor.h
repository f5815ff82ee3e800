#pragma once
// The line being typed on the command line: its text (Windows-1250) and a
// caret in it. Each key's edit answers with what is said for it.
#include <cstddef>
#include <optional>
#include <string>

namespace kalvera {

class LineEditor {
 public:
  // Far beyond a line typed by hand; a paste that would pass it is refused
  // whole, so that no line is cut silently.
  static constexpr std::size_t kMaxLength = 64 * 1024;

  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }

  // Puts the text in at the caret and the caret after it. False, and nothing
  // changed, when the line would grow past kMaxLength.
  bool Insert(const std::string& text);
  // Deletes the character before the caret; that character, or nullopt at the
  // start of the line (nothing deleted).
  std::optional<char> Backspace();
  // The moves answer with the character under the caret afterwards, or
  // nullopt when the caret stands at the end of the line.
  std::optional<char> Left();
  std::optional<char> Right();
  std::optional<char> Home();
  std::optional<char> End();
  // Puts the caret on a column of the line (a routing key); past the end is the end.
  std::optional<char> MoveTo(std::size_t column);
  std::optional<char> CharAtCaret() const;
  // A new text with the caret at its end (EDIT); cut to kMaxLength.
  void Set(const std::string& text);
  void Clear() { Set({}); }

 private:
  std::string text_;
  std::size_t caret_ = 0;
};

}  // namespace kalvera

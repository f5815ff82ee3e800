#pragma once
// A source file's bytes as numbered lines of Windows-1250 text.
#include <cstdint>
#include <string>
#include <vector>

namespace kalvera::basic {

struct NumberedLine {
  std::int64_t number = 0;
  std::string text;      // the whole line as read (for the review and SourceLine)
  std::size_t body = 0;  // where the statements start in text (after the number)
};

inline constexpr std::size_t kMaxSourceBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
inline constexpr std::size_t kMaxLines = 1000000;

// Splits the file at LF (a CR before it goes too), converts valid UTF-8 to
// Windows-1250 and reads each line's number. Blank lines are skipped. Throws
// BasicError with the line's number (or, for a line without a usable number,
// its place in the file counted from 1).
std::vector<NumberedLine> ReadSourceLines(const std::string& bytes);

}  // namespace kalvera::basic

#include "basic/source_text.h"

#include <algorithm>
#include <string_view>

#include "basic/basic_errors.h"
#include "platform/cp1250.h"

namespace kalvera::basic {

namespace {

// The length of the UTF-8 sequence at i and its code point, or 0 when it is
// not a valid one (overlong forms and surrogates included).
std::size_t Utf8Sequence(const std::string& s, std::size_t i, char32_t& code_point) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    code_point = b0;
    return 1;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  code_point = cp;
  return length;
}

bool IsValidUtf8(const std::string& s) {
  char32_t cp = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8Sequence(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The line's number as written, read before any conversion (digits are the
// same in both encodings). Returns false when the line has no digits first.
bool LeadingNumber(std::string_view line, std::int64_t& number, std::size_t& after, bool& out_of_range) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const std::size_t start = i;
  std::int64_t value = 0;
  out_of_range = false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    if (value > 999999999) {
      out_of_range = true;
    } else {
      value = value * 10 + (line[i] - '0');
    }
    ++i;
  }
  if (i == start) return false;
  if (value < 1 || value > 999999999) out_of_range = true;
  number = value;
  after = i;
  return true;
}

}  // namespace

std::vector<NumberedLine> ReadSourceLines(const std::string& bytes) {
  std::size_t begin = 0;
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) begin = 3;
  // A file with NUL bytes is not text at all.
  if (bytes.find('\0') != std::string::npos) throw BasicError(ErrorKind::kNotAProgram, 0);
  const bool utf8 = IsValidUtf8(bytes);

  std::vector<NumberedLine> lines;
  std::int64_t file_line = 0;
  while (begin < bytes.size()) {
    ++file_line;
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > begin && bytes[stop - 1] == '\r') --stop;
    const std::size_t length = stop - begin;
    const std::size_t next = end + 1;

    // Blank lines are allowed and skipped.
    bool blank = true;
    for (std::size_t k = begin; k < stop && blank; ++k) blank = bytes[k] == ' ' || bytes[k] == '\t';
    if (blank) {
      begin = next;
      continue;
    }

    std::int64_t number = 0;
    std::size_t after = 0;
    bool out_of_range = false;
    // Only the head is needed for the number; the line may be huge.
    const std::string_view head(bytes.data() + begin, std::min<std::size_t>(length, 4096));
    if (!LeadingNumber(head, number, after, out_of_range)) {
      // A file that does not begin with a numbered line is not a program.
      if (lines.empty()) throw BasicError(ErrorKind::kNotAProgram, 0);
      throw BasicError(ErrorKind::kLineWithoutNumber, file_line);
    }
    if (out_of_range) {
      throw BasicError(ErrorKind::kLineNumberOutOfRange, file_line);
    }
    if (length > kMaxLineBytes) throw BasicError(ErrorKind::kLineTooLong, number);
    if (lines.size() >= kMaxLines || next > kMaxSourceBytes) throw BasicError(ErrorKind::kProgramTooLarge, number);

    NumberedLine line;
    line.number = number;
    if (utf8) {
      line.text.reserve(length);
      char32_t cp = 0;
      for (std::size_t k = begin; k < stop;) {
        // Most of a program is ASCII, the same in both encodings: taken a
        // run at a time.
        std::size_t ascii = k;
        while (ascii < stop && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
        if (ascii > k) {
          line.text.append(bytes, k, ascii - k);
          k = ascii;
          continue;
        }
        const std::size_t n = Utf8Sequence(bytes, k, cp);
        const char c = CodePointToCp1250(cp);
        if (c == '?' && cp != U'?') throw BasicError(ErrorKind::kCharacterOutsideCodePage, number);
        line.text.push_back(c);
        k += n;
      }
    } else {
      line.text.assign(bytes, begin, length);
    }
    line.body = after;  // the number is ASCII, so its end is the same in both
    lines.push_back(std::move(line));
    begin = next;
  }
  if (lines.empty()) throw BasicError(ErrorKind::kNotAProgram, 0);
  return lines;
}

}  // namespace kalvera::basic

#include "basic/program_store.h"

#include <algorithm>
#include <new>

#include "basic/compiled_program.h"
#include "basic/compiler.h"
#include "basic/source_text.h"

namespace kalvera::basic {

namespace {

constexpr std::int64_t kHighestLine = 999999999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the statements of a stored line start: after its number.
std::size_t NumberEnd(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The number a stored or typed line starts with; false when it has none or
// it is out of 1..999999999. after is where the digits end.
bool ReadLineNumber(const std::string& text, std::size_t from, std::int64_t& number, std::size_t& after) {
  std::size_t i = from;
  std::int64_t value = 0;
  bool too_long = false;
  while (i < text.size() && IsDigit(text[i])) {
    if (value > kHighestLine) {
      too_long = true;
    } else {
      value = value * 10 + (text[i] - '0');
    }
    ++i;
  }
  after = i;
  number = value;
  return i > from && !too_long && value >= 1 && value <= kHighestLine;
}

// The new number of a line target, or the target as it was when no line has
// it.
using Renumbering = std::vector<std::pair<std::int64_t, std::int64_t>>;  // old, new; by old
std::int64_t NewNumber(const Renumbering& map, std::int64_t old) {
  auto it =
      std::lower_bound(map.begin(), map.end(), old, [](const auto& entry, std::int64_t n) { return entry.first < n; });
  return it != map.end() && it->first == old ? it->second : old;
}

// The statements of a line with every line target renumbered. The text is
// read as the lexer reads it: words of letters and digits, strings in
// quotes left alone, and nothing after REM or ' touched, nor DATA's items.
std::string RenumberTargets(const std::string& body, const Renumbering& map) {
  std::string out;
  out.reserve(body.size() + 16);
  const std::size_t n = body.size();
  std::size_t i = 0;
  // Replaces the number at i (after blanks) when it is a target; with list,
  // also the numbers after commas (ON ... GOTO 10, 20, 30).
  const auto targets = [&](bool list) {
    for (;;) {
      std::size_t k = i;
      while (k < n && IsBlank(body[k])) ++k;
      if (k >= n || !IsDigit(body[k])) return;
      out.append(body, i, k - i);
      std::size_t end = k;
      while (end < n && IsDigit(body[end])) ++end;
      // A number followed by a letter or a point is not a line number
      // ("THEN 1E3" is no statement, but it stays as written).
      if (end < n && (IsLetter(body[end]) || body[end] == '.' || body[end] == '$')) {
        i = k;
        return;
      }
      std::int64_t old = 0;
      std::size_t after = 0;
      if (ReadLineNumber(body, k, old, after)) {
        out += std::to_string(NewNumber(map, old));
      } else {
        out.append(body, k, end - k);
      }
      i = end;
      if (!list) return;
      std::size_t comma = i;
      while (comma < n && IsBlank(body[comma])) ++comma;
      if (comma >= n || body[comma] != ',') return;
      out.append(body, i, comma + 1 - i);
      i = comma + 1;
    }
  };
  // The word before, for GO TO and GO SUB.
  bool after_go = false;
  while (i < n) {
    const char c = body[i];
    if (c == '"') {
      std::size_t close = body.find('"', i + 1);
      close = close == std::string::npos ? n : close + 1;
      out.append(body, i, close - i);
      i = close;
      after_go = false;
      continue;
    }
    if (c == '\'') {
      out.append(body, i, n - i);
      break;
    }
    if (IsDigit(c) || c == '.') {
      // A number of an expression: its digits, and an exponent's letter.
      std::size_t end = i;
      while (end < n && (IsDigit(body[end]) || body[end] == '.')) ++end;
      if (end < n && (body[end] == 'E' || body[end] == 'e')) {
        std::size_t k = end + 1;
        if (k < n && (body[k] == '+' || body[k] == '-')) ++k;
        if (k < n && IsDigit(body[k])) {
          while (k < n && IsDigit(body[k])) ++k;
          end = k;
        }
      }
      out.append(body, i, end - i);
      i = end;
      after_go = false;
      continue;
    }
    if (!IsLetter(c)) {
      out += c;
      ++i;
      if (!IsBlank(c)) after_go = false;
      continue;
    }
    std::size_t end = i;
    std::string word;
    while (end < n && (IsLetter(body[end]) || IsDigit(body[end]))) {
      char u = body[end];
      if (u >= 'a' && u <= 'z') u = static_cast<char>(u - 'a' + 'A');
      word += u;
      ++end;
    }
    out.append(body, i, end - i);
    i = end;
    if (word == "REM") {
      out.append(body, i, n - i);
      break;
    }
    if (word == "DATA") {
      // Its items up to a colon outside quotes.
      while (i < n && body[i] != ':') {
        if (body[i] == '"') {
          std::size_t close = body.find('"', i + 1);
          close = close == std::string::npos ? n : close + 1;
          out.append(body, i, close - i);
          i = close;
        } else {
          out += body[i++];
        }
      }
      after_go = false;
      continue;
    }
    const bool go_word = after_go && (word == "TO" || word == "SUB");
    if (word == "GOTO" || word == "GOSUB" || go_word) {
      targets(true);
    } else if (word == "THEN" || word == "ELSE" || word == "RESTORE") {
      targets(false);
    }
    after_go = word == "GO";
  }
  return out;
}

// A typed line made fit for a file of lines: a line end or NUL inside it
// (pasted) would split it or make the file unreadable.
std::string OneLine(const std::string& typed) {
  std::string text = typed;
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  }
  return text;
}

}  // namespace

ProgramStore::Entered ProgramStore::Enter(const std::string& typed) {
  const std::string text = OneLine(typed);
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  Entered entered;
  std::size_t after = 0;
  if (start >= text.size() || !IsDigit(text[start])) throw BasicError(ErrorKind::kLineWithoutNumber, 0);
  if (!ReadLineNumber(text, start, entered.number, after)) throw BasicError(ErrorKind::kLineNumberOutOfRange, 0);

  std::size_t rest = after;
  while (rest < text.size() && IsBlank(text[rest])) ++rest;
  if (rest >= text.size()) {
    entered.deleted = true;
    if (auto it = lines_.find(entered.number); it != lines_.end()) {
      bytes_ -= it->second.size() + 1;
      lines_.erase(it);
      changed_ = true;
    }
    return entered;
  }

  // Stored with its number as digits alone ("010" is "10") and the rest as typed.
  std::string line = std::to_string(entered.number);
  line.append(text, after, std::string::npos);
  if (line.size() > kMaxLineBytes) throw BasicError(ErrorKind::kLineTooLong, entered.number);
  const auto existing = lines_.find(entered.number);
  const std::size_t old_bytes = existing == lines_.end() ? 0 : existing->second.size() + 1;
  if ((existing == lines_.end() && lines_.size() >= kMaxLines) ||
      bytes_ - old_bytes + line.size() + 1 > kMaxSourceBytes) {
    throw BasicError(ErrorKind::kProgramTooLarge, entered.number);
  }

  NumberedLine numbered{entered.number, line, NumberEnd(line)};
  try {
    entered.error = CheckLine(numbered, RunLimits{}, entered.expected);
  } catch (const std::bad_alloc&) {
    entered.error = ErrorKind::kOutOfMemory;
  }
  bytes_ = bytes_ - old_bytes + line.size() + 1;
  lines_[entered.number] = std::move(line);
  changed_ = true;
  return entered;
}

std::vector<StoredLine> ProgramStore::List(std::int64_t from, std::int64_t to) const {
  std::vector<StoredLine> lines;
  if (from > to) return lines;
  for (auto it = lines_.lower_bound(from); it != lines_.end() && it->first <= to; ++it) {
    lines.push_back(StoredLine{it->first, it->second});
  }
  return lines;
}

std::optional<std::string> ProgramStore::Line(std::int64_t number) const {
  const auto it = lines_.find(number);
  if (it == lines_.end()) return std::nullopt;
  return it->second;
}

std::size_t ProgramStore::Delete(std::int64_t from, std::int64_t to) {
  if (from > to) return 0;
  const auto first = lines_.lower_bound(from);
  const auto last = lines_.upper_bound(to);
  std::size_t count = 0;
  for (auto it = first; it != last; ++it) {
    bytes_ -= it->second.size() + 1;
    ++count;
  }
  lines_.erase(first, last);
  if (count > 0) changed_ = true;
  return count;
}

void ProgramStore::Renumber(std::int64_t start, std::int64_t step) {
  if (lines_.empty()) return;
  const auto count = static_cast<std::int64_t>(lines_.size());
  if (start < 1 || step < 1 || start > kHighestLine || (count > 1 && step > (kHighestLine - start) / (count - 1))) {
    throw BasicError(ErrorKind::kLineNumberOutOfRange, 0);
  }
  Renumbering map;
  map.reserve(lines_.size());
  std::int64_t number = start;
  for (const auto& entry : lines_) {
    map.emplace_back(entry.first, number);
    number += step;
  }
  // Built whole before anything changes, so that a refusal leaves the
  // program as it was.
  std::map<std::int64_t, std::string> renumbered;
  std::size_t bytes = 0;
  auto hint = renumbered.end();
  std::size_t index = 0;
  for (const auto& [old, text] : lines_) {
    const std::int64_t new_number = map[index++].second;
    std::string line = std::to_string(new_number) + RenumberTargets(text.substr(NumberEnd(text)), map);
    if (line.size() > kMaxLineBytes) throw BasicError(ErrorKind::kLineTooLong, old);
    bytes += line.size() + 1;
    hint = renumbered.emplace_hint(hint, new_number, std::move(line));
  }
  lines_ = std::move(renumbered);
  bytes_ = bytes;
  changed_ = true;
}

std::string ProgramStore::Source() const {
  std::string source;
  source.reserve(bytes_);
  for (const auto& entry : lines_) {
    source += entry.second;
    source += '\n';
  }
  return source;
}

void ProgramStore::Load(const std::string& file_bytes) {
  std::vector<NumberedLine> read;
  try {
    read = ReadSourceLines(file_bytes);
  } catch (const std::bad_alloc&) {
    throw BasicError(ErrorKind::kOutOfMemory, 0);
  }
  std::map<std::int64_t, std::string> lines;
  std::size_t bytes = 0;
  for (NumberedLine& line : read) {
    // A number written twice: the later line, as when typed.
    std::string text = std::to_string(line.number);
    text.append(line.text, line.body, std::string::npos);
    auto [it, inserted] = lines.try_emplace(line.number);
    if (!inserted) bytes -= it->second.size() + 1;
    bytes += text.size() + 1;
    it->second = std::move(text);
  }
  lines_ = std::move(lines);
  bytes_ = bytes;
  changed_ = false;
}

std::shared_ptr<const CompiledProgram> ProgramStore::Compile(const RunLimits& limits) const {
  std::vector<NumberedLine> lines;
  try {
    lines.reserve(lines_.size());
    for (const auto& [number, text] : lines_) lines.push_back(NumberedLine{number, text, NumberEnd(text)});
    return CompileProgram(std::move(lines), limits);
  } catch (const std::bad_alloc&) {
    throw BasicError(ErrorKind::kOutOfMemory, 0);
  }
}

void ProgramStore::Clear() {
  lines_.clear();
  bytes_ = 0;
  changed_ = false;
}

}  // namespace kalvera::basic

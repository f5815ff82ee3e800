#include "platform/profile/ini_text.h"

#include <cstddef>
#include <vector>

namespace kalvera {

namespace {

struct Line {
  std::string_view content;  // without its line break
  std::string_view end;      // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      line.content = text;
      text = {};
    } else {
      line.content = text.substr(0, newline);
      line.end = text.substr(newline, 1);
      text.remove_prefix(newline + 1);
    }
    if (!line.content.empty() && line.content.back() == '\r') {
      line.content.remove_suffix(1);
      line.end = line.end.empty() ? std::string_view("\r") : std::string_view("\r\n");
    }
    lines.push_back(line);
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view line = Trim(content);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view content) {
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(content.substr(0, equals)), Trim(content.substr(equals + 1))};
}

// Where a section lies: its header line and the line after its last line.
struct SectionSpan {
  std::size_t header = 0;
  std::size_t end = 0;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].content);
    if (!name || !SameName(*name, section)) continue;
    SectionSpan span{i, i + 1};
    while (span.end < lines.size() && !SectionName(lines[span.end].content)) ++span.end;
    return span;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, const SectionSpan& span, std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto key_line = SplitKeyLine(lines[i].content);
    if (key_line && SameName(key_line->key, key)) return i;
  }
  return std::nullopt;
}

std::string_view LineBreakOf(std::string_view text) {
  return text.find("\r\n") != std::string_view::npos ? std::string_view("\r\n") : std::string_view("\n");
}

std::string SingleLine(std::string_view value) {
  std::string line(value);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::vector<Line> lines = SplitLines(text);
  const auto span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const auto index = FindKey(lines, *span, key);
  if (!index) return std::nullopt;
  return std::string(SplitKeyLine(lines[*index].content)->value);
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view line_break = LineBreakOf(text);
  std::vector<Line> lines = SplitLines(text);
  // Every line gets its break back; only a last line without one may need it.
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = line_break;
  // A file cut between CR and LF: without its LF the new lines would join the last one.
  if (!lines.empty() && lines.back().end == "\r") lines.back().end = "\r\n";

  std::vector<std::string> added;  // new lines and where they go
  std::size_t insert_at = lines.size();
  std::optional<std::size_t> replace;
  if (const auto span = FindSection(lines, section)) {
    if (const auto index = FindKey(lines, *span, key)) {
      replace = *index;
    } else {
      // After the section's last line that is not blank, so blank lines before
      // the next section stay where they are.
      insert_at = span->end;
      while (insert_at > span->header + 1 && Trim(lines[insert_at - 1].content).empty()) --insert_at;
    }
  } else {
    added.push_back("[" + std::string(section) + "]");
  }

  std::string replaced_line;
  if (replace) {
    replaced_line = std::string(SplitKeyLine(lines[*replace].content)->key) + "=" + SingleLine(value);
    lines[*replace].content = replaced_line;
  } else {
    added.push_back(std::string(key) + "=" + SingleLine(value));
  }

  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 8);
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    if (i == insert_at)
      for (const std::string& line : added) out.append(line).append(line_break);
    if (i < lines.size()) out.append(lines[i].content).append(lines[i].end);
  }
  return out;
}

}  // namespace kalvera

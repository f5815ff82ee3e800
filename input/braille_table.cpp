/*
 * Parses a Braille table file into one static BrailleTable, which the rest of the program reaches
 * through global references bound to its fields. ReadBrailleTable clears the table and skips lines
 * until it finds a "[name]" header. It then hands the reader to ReadSection, which takes lines up
 * to the next header. "[prefixes]" fills the prefix cells, "[characters]" adds plain cells, and a
 * "[#name]" section adds cells that apply under that prefix. Sections with any other name are read
 * and ignored.
 */
#include "input/braille.h"
#include "platform/data_file.h"
#include "platform/file_places.h"

namespace kalvera {

namespace {
BrailleTable the_table;
}  // namespace

BrailleTable& LoadedBrailleTable() { return the_table; }

std::array<brlpreftype, kMaxBraillePrefixes>& BraillePrefixes = the_table.prefixes;
std::uint8_t& BraillePrefixCount = the_table.prefix_count;
std::array<brlchartype, kMaxBrailleChars>& BrailleChars = the_table.chars;
std::uint8_t& BrailleCharCount = the_table.char_count;

namespace {

constexpr const char* kTableFileName = "czech.kbt";

// Splits "text=dots" at the first "="; a line without "=" is both.
std::pair<std::string, std::string> SplitEntry(std::string_view line) {
  const std::size_t equals = line.find('=');
  // For example, "ab=12" gives ("ab", "12") and "a" gives ("a", "a"). Only the first "=" splits
  // the line, so "a=b=c" gives ("a", "b=c").
  if (equals == std::string_view::npos) return {std::string(line), std::string(line)};
  return {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

// Walks the file line by line; a line ends at LF, with a CR before it dropped.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return position_ >= bytes_.size(); }
  std::string_view Peek() const {
    const std::size_t end = LineEnd();
    std::string_view line = bytes_.substr(position_, end - position_);
    // A line ending in CR LF therefore reads the same as one ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  void Next() {
    const std::size_t end = LineEnd();
    // A last line with no LF moves the position to the end of the bytes, so AtEnd becomes true.
    position_ = end < bytes_.size() ? end + 1 : end;
  }

 private:
  std::size_t LineEnd() const {
    const std::size_t end = bytes_.find('\n', position_);
    return end == std::string_view::npos ? bytes_.size() : end;
  }
  std::string_view bytes_;
  std::size_t position_ = 0;
};

bool StartsSection(std::string_view line) { return !line.empty() && line.front() == '['; }

void AddPrefix(std::string_view line) {
  // Entries past the table's size are dropped.
  if (BraillePrefixCount >= kMaxBraillePrefixes) return;
  // For example, "#cap=46" stores the name "#cap" with the chord "46".
  auto [name, dots] = SplitEntry(line);
  BraillePrefixes[BraillePrefixCount++] = brlpreftype{std::move(name), std::move(dots)};
}

void AddCharacter(std::string_view prefix, std::string_view line) {
  // char_count is a uint8_t, and the limit of 254 stops it before it could wrap past 255.
  if (BrailleCharCount >= kMaxBrailleChars) return;
  auto [text, dots] = SplitEntry(line);
  // The prefix, text and dots are copied into strings, so the table does not point into the file's
  // bytes.
  BrailleChars[BrailleCharCount++] = brlchartype{std::string(prefix), std::move(text), std::move(dots)};
}

// Reads the lines of one section, up to the next section header.
void ReadSection(std::string_view name, LineReader& lines) {
  const bool prefixes = name == "prefixes";
  const bool characters = name == "characters";
  const bool prefix_section = !name.empty() && name.front() == '#';
  // A second "[prefixes]" section replaces the first one's cells. Character cells, however, add up
  // across all their sections.
  if (prefixes) BraillePrefixCount = 0;
  // The loop stops on a header without consuming it, so ReadBrailleTable sees that header next.
  for (; !lines.AtEnd() && !StartsSection(lines.Peek()); lines.Next()) {
    const std::string_view line = lines.Peek();
    if (prefixes) {
      if (!line.empty() && line.front() == '#') AddPrefix(line);
    } else if (characters || prefix_section) {
      // Empty lines are skipped in every section. A line in a prefixes section that does not start
      // with "#" is skipped too.
      if (!line.empty()) AddCharacter(characters ? std::string_view() : name, line);
    }
  }
}

void ClearTables() {
  BraillePrefixes.fill({});
  BrailleChars.fill({});
  BraillePrefixCount = 0;
  BrailleCharCount = 0;
}

}  // namespace

void ReadBrailleTable(std::string_view file_bytes) {
  ClearTables();
  LineReader lines(file_bytes);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.Peek();
    // The reader moves on before the header is handled, so ReadSection starts at the section's
    // first line.
    lines.Next();
    if (!StartsSection(line)) continue;
    // "[name]": the name is the line without its first and last character.
    const std::string_view name = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view();
    ReadSection(name, lines);
  }
}

void LoadBrailleTable() { ReadBrailleTable(ReadDataFile(DataFilePath(kTableFileName))); }

}  // namespace kalvera

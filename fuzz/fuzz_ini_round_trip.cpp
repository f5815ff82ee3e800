// The INI writer on any text: one key of the program set to any value, then
// read again. The key must give the value back, every other key of the
// program must read as before, and every other line must stay, in its order.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_file.h"
#include "platform/profile/ini_text.h"

namespace {

struct Setting {
  std::string_view section;
  std::string_view key;
};

// Every key the program writes, and a spelling of two of them in other cases.
constexpr std::array<Setting, 12> kSettings = {{
    {"environment", "language"},
    {"voice", "voiceallowed"},
    {"sounds", "kalverasounds"},
    {"sounds", "sndvolume"},
    {"keyboard", "braillekeys"},
    {"Voice", "SAPI5"},
    {"Voice", "person"},
    {"Voice", "pitch"},
    {"Voice", "speed"},
    {"Voice", "volume"},
    {"VOICE", "Person"},
    {"Sounds", "SNDVOLUME"},
}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool SameSetting(const Setting& a, const Setting& b) {
  return SameName(a.section, b.section) && SameName(a.key, b.key);
}

// The lines of a text split at LF, each with whatever precedes the LF.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  }
  return lines;
}

// The write touched one place: the lines before it and after it are the old
// ones, and there at most one old line (the key's) gave way to at most two new
// ones (a section header and the key). A CR at a line's end may differ, since
// a last line without a break gets the text's own break.
bool OtherLinesKept(std::string_view before, std::string_view after) {
  const auto strip_cr = [](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  const std::vector<std::string_view> old_lines = Lines(before);
  const std::vector<std::string_view> new_lines = Lines(after);
  std::size_t same_start = 0;
  while (same_start < old_lines.size() && same_start < new_lines.size() &&
         strip_cr(old_lines[same_start]) == strip_cr(new_lines[same_start]))
    ++same_start;
  std::size_t same_end = 0;
  while (same_start + same_end < old_lines.size() && same_start + same_end < new_lines.size() &&
         strip_cr(old_lines[old_lines.size() - 1 - same_end]) == strip_cr(new_lines[new_lines.size() - 1 - same_end]))
    ++same_end;
  return old_lines.size() - same_start - same_end <= 1 && new_lines.size() - same_start - same_end <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalvera;
  FuzzedDataProvider input(data, size);
  const Setting& written = kSettings[input.ConsumeIntegralInRange<std::size_t>(0, kSettings.size() - 1)];
  const std::string value = input.ConsumeRandomLengthString(64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::string result = SetIniValue(text, written.section, written.key, value);

  const auto read_back = FindIniValue(result, written.section, written.key);
  fuzz::Check(read_back.has_value(), "the written key is not found");
  fuzz::Check(*read_back == fuzz::ValueAsRead(value), "the written key reads another value");
  for (const Setting& other : kSettings) {
    if (SameSetting(other, written)) continue;
    fuzz::Check(FindIniValue(result, other.section, other.key) == FindIniValue(text, other.section, other.key),
                "another key changed");
  }
  fuzz::Check(OtherLinesKept(text, result), "a line of the file was lost or moved");
  // Writing the same value again changes nothing.
  fuzz::Check(SetIniValue(result, written.section, written.key, value) == result, "a second write changed the file");
  return 0;
}

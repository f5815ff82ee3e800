/*
 * Reads the key-names file into the fixed EchoKeys table and answers two lookups over Windows-1250
 * bytes: the spoken name of a character and whether it is a capital. LoadKeyNamesFrom splits the
 * file into lines, skips empty ones and parses each into the next free slot, so KeyName finds the
 * first line that named a code. IsCapitalLetter pairs the bytes of CapitalPairs by position, which
 * needs one byte per letter.
 */
#include "speech/key_names.h"

#include <stdexcept>
#include <string_view>

#include "platform/cp1250.h"
#include "platform/data_file.h"
#include "platform/file_places.h"
#include "platform/profile/integer_text.h"
#include "base/resource_localizer.h"

namespace kalvera {

std::array<echokeytype, kEchoKeySlots> EchoKeys{};

const std::string CapitalPairs = Utf8ToCp1250("áÁäÄčČďĎéÉěĚíÍĺĹľĽňŇóÓôÔöÖŕŔřŘšŠťŤúÚůŮüÜýÝžŽ§");

namespace {

echokeytype ParseKeyNameLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  const std::string_view number = line.substr(0, equals);
  const std::optional<std::int32_t> code = ParseInteger32(number);
  if (!code) throw std::runtime_error("'" + std::string(number) + "' is not a valid integer value");
  echokeytype entry;
  // Only the low byte is kept: 321 gives 65, and -1 gives 255.
  entry.key = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*code) & 0xFF);
  // A line without "=" is all number and gets an empty name.
  if (equals != std::string_view::npos) entry.name = std::string(line.substr(equals + 1));
  return entry;
}

}  // namespace

bool IsCapitalLetter(unsigned char c) {
  if (c < 128) return c >= 'A' && c <= 'Z';
  // Capitals stand at the even positions, counting from 1.
  for (std::size_t i = 1; i < CapitalPairs.size(); i += 2)
    if (static_cast<unsigned char>(CapitalPairs[i]) == c) return true;
  return false;
}

std::string KeyNamesFileName() { return LocalText(24) + ".kky"; }

void LoadKeyNames() { LoadKeyNamesFrom(DataFilePath(KeyNamesFileName())); }

void LoadKeyNamesFrom(const std::string& path) {
  // Cleared first, so any slot the new file leaves unfilled holds key 0 and no name.
  EchoKeys.fill(echokeytype{});
  const std::string bytes = ReadDataFile(path);
  std::string_view rest = bytes;
  std::size_t slot = 0;
  while (slot < EchoKeys.size() && !rest.empty()) {
    const std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    // A CR before the newline is dropped, so "65=A\r" parses like "65=A".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines take no slot.
    if (line.empty()) continue;
    EchoKeys[slot++] = ParseKeyNameLine(line);
  }
}

const std::string& KeyName(unsigned char c) {
  static const std::string kNoName;
  for (const echokeytype& entry : EchoKeys)
    if (entry.key == c) return entry.name;
  return kNoName;
}

}  // namespace kalvera

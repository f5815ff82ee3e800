#include "speech/key_names.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "platform/cp1250.h"
#include "platform/profile/integer_text.h"
#include "shell/resource_localizer.h"

namespace kalvera {

std::array<echokeytype, kEchoKeySlots> EchoKeys{};

const std::string CapitalPairs = Utf8ToCp1250("áÁäÄčČďĎéÉěĚíÍĺĹľĽňŇóÓôÔöÖŕŔřŘšŠťŤúÚůŮüÜýÝžŽ§");

namespace {

// The toolkit's input/output error texts for a file that cannot be opened.
std::string OpenErrorText(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    default:
      return "I/O error " + std::to_string(error_number);
  }
}

std::ifstream OpenKeyNames(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(OpenErrorText(errno != 0 ? errno : ENOENT));
  return in;
}

echokeytype ParseKeyNameLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  const std::string_view number = line.substr(0, equals);
  const std::optional<std::int32_t> code = ParseInteger32(number);
  if (!code) throw std::runtime_error("'" + std::string(number) + "' is not a valid integer value");
  echokeytype entry;
  entry.key = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*code) & 0xFF);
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

void LoadKeyNames() { LoadKeyNamesFrom(KeyNamesFileName()); }

void LoadKeyNamesFrom(const std::string& path) {
  EchoKeys.fill(echokeytype{});
  std::ifstream in = OpenKeyNames(path);
  std::size_t slot = 0;
  std::string line;
  while (slot < EchoKeys.size() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    EchoKeys[slot++] = ParseKeyNameLine(line);
  }
  if (in.bad()) throw std::runtime_error("I/O error " + std::to_string(EIO));
}

const std::string& KeyName(unsigned char c) {
  static const std::string kNoName;
  for (const echokeytype& entry : EchoKeys)
    if (entry.key == c) return entry.name;
  return kNoName;
}

}  // namespace kalvera

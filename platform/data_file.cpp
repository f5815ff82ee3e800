/*
 * Reads a whole file as bytes, turning the errno of a failed open or read into one of four fixed
 * messages.
 */
#include "platform/data_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kalvera {

std::string InputOutputErrorText(int error_number) {
  // Any errno not listed here, 0 included, becomes "Disk read error".
  switch (error_number) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "File access denied";
    default:
      return "Disk read error";
  }
}

std::string ReadDataFile(const std::string& path) {
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // The FileCloser calls fclose on every way out, the throws included.
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error(InputOutputErrorText(errno));
  std::string bytes;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, count);
  // A folder opens on Linux but cannot be read.
  if (std::ferror(file.get())) throw std::runtime_error(InputOutputErrorText(errno));
  return bytes;
}

}  // namespace kalvera

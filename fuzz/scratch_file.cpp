/*
 * Gives each fuzz input a file in one temporary folder per process, and stops the run when a check
 * fails. ScratchFolder makes the folder on its first call and has it removed at exit;
 * WriteScratchFile writes under it; ValueAsRead predicts what an INI reader gives back for a
 * written value.
 */
#include "fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kalvera::fuzz {

namespace {

std::string MakeScratchFolder() {
  std::error_code error;
  // The error code keeps is_directory from throwing, so a missing /dev/shm falls back to the
  // system's temporary folder.
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "kalvera-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern becomes the new folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot create the scratch folder");
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code error;
  std::filesystem::remove_all(ScratchFolder(), error);
}

}  // namespace

const std::string& ScratchFolder() {
  static const std::string folder = MakeScratchFolder();
  // Registered after the string's construction, so it runs before its destruction.
  [[maybe_unused]] static const bool removed_at_exit = std::atexit(RemoveScratchFolder) == 0;
  return folder;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail("cannot write the scratch file");
  // An empty input makes an empty file without calling fwrite; fclose is still checked, since
  // buffered bytes can fail to reach the file there.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) Fail("cannot write the scratch file");
  return path;
}

// For example "\t a\r\nb " becomes "\t a  b " once the breaks are blanks, then "a  b" after
// trimming.
std::string ValueAsRead(std::string_view written) {
  std::string line(written);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && blank(line[begin])) ++begin;
  while (end > begin && blank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace kalvera::fuzz

#pragma once
// One INI file on disk. Every read and every write opens the file anew, so
// nothing is cached and an edit made by hand between two calls is seen.
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvera {

class IniFile {
 public:
  // path is in the file system's own encoding; sections, keys and values are
  // Windows-1250 and stored unchanged.
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Exists() const;

  // A missing file, section or key gives the default; so does a value that is
  // not a number where a number is read. Flags are numbers, any but 0 true.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t default_value) const;
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Numbers are written in decimal, flags as "1" or "0". The file is replaced
  // whole or not at all; a failure throws "Unable to write to <path>".
  void WriteString(std::string_view section, std::string_view key, std::string_view value) const;
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const;
  void WriteBool(std::string_view section, std::string_view key, bool value) const;

 private:
  std::string path_;
};

}  // namespace kalvera

/*
 * Gives IniFile its reads and writes by pairing the whole-file helpers with the INI text
 * functions. Each read loads the file, looks the key up in its text and falls back to the caller's
 * default. Each write loads the file, rewrites the text with the key set, and replaces the file
 * with the result. The integer and flag accessors are built on the string ones, so all of them
 * share one lookup and one write path.
 */
#include "platform/profile/ini_file.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/cp1250.h"
#include "platform/profile/file_replace.h"
#include "platform/profile/ini_text.h"
#include "platform/profile/integer_text.h"

namespace kalvera {

namespace {

// Missing and unreadable files are treated alike here, so a read never fails: both give nothing,
// and so the caller's default.
std::optional<std::string> ReadValue(const std::string& path, std::string_view section, std::string_view key) {
  const FileText file = ReadWholeFile(path);
  if (file.status != FileReadStatus::kRead) return std::nullopt;
  return FindIniValue(file.bytes, section, key);
}

[[noreturn]] void ThrowUnableToWrite(const std::string& path) {
  throw std::runtime_error("Unable to write to " + Utf8ToCp1250(path));
}

}  // namespace

bool IniFile::Exists() const {
  // The error_code overload keeps a failed check from throwing; it then reports false.
  std::error_code error;
  return std::filesystem::exists(path_, error);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view default_value) const {
  return ReadValue(path_, section, key).value_or(std::string(default_value));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t default_value) const {
  const std::optional<std::string> value = ReadValue(path_, section, key);
  if (!value) return default_value;
  return ParseInteger32(*value).value_or(default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  // The default goes in as 1 or 0, so a missing key returns it unchanged; a stored "2" or "-1"
  // reads as true.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
  const FileText file = ReadWholeFile(path_);
  // A file that is there but cannot be read must not be replaced by one that
  // holds only the new key.
  if (file.status == FileReadStatus::kUnreadable) ThrowUnableToWrite(path_);
  // A missing file arrives with empty bytes, so SetIniValue builds a new text holding just the
  // section and the key.
  if (!ReplaceFile(path_, SetIniValue(file.bytes, section, key, value))) ThrowUnableToWrite(path_);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) const {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace kalvera

#pragma once
// Reading a whole small file, and replacing one so that it is never seen half written.
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

enum class FileReadStatus { kRead, kMissing, kUnreadable };

struct FileText {
  FileReadStatus status = FileReadStatus::kMissing;
  std::string bytes;
};

// The bytes of the file at path (a path in the file system's own encoding).
FileText ReadWholeFile(const std::string& path);

// Writes the bytes to a new file beside path and renames it over path, so the
// old file stays whole until the new one is complete. A symbolic link is
// followed; an existing file keeps its permissions, and one that may not be
// written is not replaced. False when anything failed, and then the old file
// is untouched and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace kalvera

#include "platform/profile/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kalvera {

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  bool Create() {
    fd_ = Open();
    // The name carries our process id, so one already there is left from a
    // process that ended before it could clean up.
    if (fd_ < 0 && errno == EEXIST && ::unlink(path_.c_str()) == 0) fd_ = Open();
    return fd_ >= 0;
  }

  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool SetMode(mode_t mode) { return ::fchmod(fd_, mode) == 0; }

  bool SyncAndClose() {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
  }

  bool RenameTo(const std::string& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  int Open() const { return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

// The file that a write really replaces: the target of a link, else path itself.
std::string ResolvedTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

// The rename needs only the folder's permission, so a file that may not be
// written would be replaced behind its back. One that nobody may write is
// read-only for root too, as a read-only file is on other systems.
bool MayBeWritten(const std::string& path, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return false;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

void SyncFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

}  // namespace

FileText ReadWholeFile(const std::string& path) {
  FileText result;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    result.status =
        error && error != std::errc::no_such_file_or_directory ? FileReadStatus::kUnreadable : FileReadStatus::kMissing;
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = FileReadStatus::kUnreadable;
    return result;
  }
  result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  result.status = in.bad() ? FileReadStatus::kUnreadable : FileReadStatus::kRead;
  return result;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolvedTarget(path);
  struct stat old_file {};
  const bool existed = ::stat(target.c_str(), &old_file) == 0;
  if (existed && !MayBeWritten(target, old_file)) return false;

  TemporaryFile temporary(target + ".tmp" + std::to_string(::getpid()));
  if (!temporary.Create()) return false;
  if (!temporary.WriteAll(bytes)) return false;
  if (existed && !temporary.SetMode(old_file.st_mode & 07777)) return false;
  if (!temporary.SyncAndClose()) return false;
  if (!temporary.RenameTo(target)) return false;
  SyncFolderOf(target);
  return true;
}

}  // namespace kalvera

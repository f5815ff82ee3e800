/*
 * Keeps the user's BASIC programs as UTF-8 files in a Kalvera folder inside the documents folder,
 * while callers pass and receive names and text in Windows-1250. ProgramsFolder is resolved again
 * on each save, load and listing, and each time it runs xdg-user-dir. ProgramFileName validates a
 * typed name before it reaches SaveProgramFile or LoadProgramFile. Saving writes a side file and
 * renames it into place, and every failure becomes a std::runtime_error through Fail.
 */
#include "basic/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "basic/basic_errors.h"
#include "basic/source_text.h"
#include "platform/cp1250.h"

namespace kalvera::basic {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameBytes = 200;  // UTF-8; a file name may have 255
// How long xdg-user-dir may run, and again how long to wait after killing it, so a lookup can
// block for up to twice this.
constexpr int kXdgWaitMs = 2000;

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// xdg-user-dir's answer, or "" when it gives none in time.
std::string AskDocumentsFolder() {
  QProcess process;
  process.setProgram(QStringLiteral("xdg-user-dir"));
  process.setArguments({QStringLiteral("DOCUMENTS")});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  // A program that hangs is killed and reaped, and the fallback folder is used instead.
  if (!process.waitForFinished(kXdgWaitMs)) {
    process.kill();
    process.waitForFinished(kXdgWaitMs);
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
}

// "Soubor nelze zapsat: hra.bas" in the interface language.
[[noreturn]] void Fail(ErrorKind kind, const fs::path& path) {
  throw std::runtime_error(ErrorName(kind) + ": " + Utf8ToCp1250(path.filename().string()));
}

// Writes all of bytes to fd; false with errno set when it cannot.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      // A write interrupted by a signal before it wrote anything is retried. Short writes are
      // continued from done.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

fs::path ProgramsFolder() {
  std::string documents = AskDocumentsFolder();
  // Without a documents folder of its own, xdg-user-dir answers the home.
  const std::string home = Home();
  const auto trimmed = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  // An answer that is empty, relative or just the home folder gives home plus "/Documents". The
  // comparison ignores trailing slashes, so "/home/u/" equals "/home/u".
  if (documents.empty() || documents.front() != '/' || trimmed(documents) == trimmed(home)) {
    documents = home + "/Documents";
  }
  return fs::path(documents) / "Kalvera";
}

std::optional<std::string> ProgramFileName(const std::string& typed) {
  std::string name = typed;
  // Refusing separators and ".." keeps every name inside the programs folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
  }
  // Blanks at its ends would make a name that looks like another.
  if (name.front() == ' ' || name.back() == ' ' || name == ".") return std::nullopt;
  const auto ends_with = [&](const std::string& tail) {
    if (name.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
      const char c = name[name.size() - tail.size() + i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != tail[i]) return false;
    }
    return true;
  };
  // The suffix check ignores case: "hra" becomes "hra.bas", while "HRA.BAS" stays as typed.
  if (!ends_with(".bas")) name += ".bas";
  // Checked after the suffix is added, so ".bas" typed alone is refused as well.
  if (name.front() == '.') return std::nullopt;  // a hidden file, not listed by FILES
  // Measured in UTF-8 because the file system stores that form, and a Windows-1250 letter with a
  // diacritic can take two bytes there.
  if (Cp1250ToUtf8(name).size() > kMaxNameBytes) return std::nullopt;
  return name;
}

void SaveProgramFile(const std::string& file_name, const std::string& cp1250_source) {
  const fs::path folder = ProgramsFolder();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Fail(ErrorKind::kFileNotWritten, folder);
  const fs::path target = folder / fs::u8path(Cp1250ToUtf8(file_name));
  // A file of its own beside the old one, renamed over it once whole and on
  // the disk: a full disk or a killed program leaves the old file as it was.
  fs::path temporary = target;
  // A ".new" file left from an earlier attempt is truncated and reused by the open below.
  temporary += ".new";
  const std::string bytes = Cp1250ToUtf8(cp1250_source);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(ErrorKind::kFileNotWritten, target);
  // fsync before the rename makes sure the data is on disk before the new name points at it. On
  // any failure the side file is removed and the old program is left untouched.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(ErrorKind::kFileNotWritten, target);
  }
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    Fail(ErrorKind::kFileNotWritten, target);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    Fail(ErrorKind::kFileNotWritten, target);
  }
  // The rename itself on the disk.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::string LoadProgramFile(const std::string& file_name) {
  const fs::path path = ProgramsFolder() / fs::u8path(Cp1250ToUtf8(file_name));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file gets its own error kind; any other failure to open it counts as unreadable.
  if (fd < 0) Fail(errno == ENOENT ? ErrorKind::kFileNotFound : ErrorKind::kFileNotRead, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail(ErrorKind::kFileNotRead, path);
  }
  // The size is checked both before and during reading, so a file that grows while being read is
  // still refused once it passes kMaxSourceBytes.
  if (static_cast<std::uint64_t>(info.st_size) > kMaxSourceBytes) {
    ::close(fd);
    Fail(ErrorKind::kFileTooLarge, path);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      Fail(ErrorKind::kFileNotRead, path);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxSourceBytes) {
      ::close(fd);
      Fail(ErrorKind::kFileTooLarge, path);
    }
  }
  ::close(fd);
  return bytes;
}

std::vector<std::string> ProgramFileNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(ProgramsFolder(), error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    std::string extension = path.extension().string();
    for (char& c : extension) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // The extension compare ignores case, so "HRA.BAS" is listed too.
    if (extension != ".bas" || !it->is_regular_file(error)) continue;
    names.push_back(Utf8ToCp1250(path.filename().string()));
  }
  // Names are sorted by their Windows-1250 bytes, so letters with diacritics sort after the plain
  // ASCII letters.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kalvera::basic

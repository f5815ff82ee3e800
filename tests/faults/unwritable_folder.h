#pragma once
// A folder where writes fail, in one of three ways: it has no write access,
// its files are read-only (the folder itself takes new files), or it lies on
// a file system that is full. The full one is a small tmpfs mounted
// for the test, filled to the last block; where the test may not mount (it is
// not root, or runs in a container without the right), a file-size limit of
// one byte makes every write fail the same way (EFBIG instead of ENOSPC).
#include <sys/resource.h>

#include <QTemporaryDir>
#include <string>

namespace kalvera::test {

enum class WriteFault { kNoWriteAccess, kReadOnlyFiles, kFullFileSystem };

const char* WriteFaultName(WriteFault fault);

class UnwritableFolder {
 public:
  explicit UnwritableFolder(WriteFault fault);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // The folder; files put there before Break() are the old files.
  const std::string& Path() const { return path_; }
  void PutFile(const std::string& name, const std::string& bytes) const;
  std::string FileBytes(const std::string& name) const;  // "<missing>" when not there
  // Every name in the folder but the filler of a full file system, sorted and
  // joined with blanks.
  std::string Names() const;

  // From now on writes into the folder fail. For the file-size limit the
  // failure lasts until Mend(), since the limit holds for the whole process.
  void Break();
  void Mend();
  // How the full file system was made: "tmpfs" or "RLIMIT_FSIZE".
  const char* FullHow() const { return mounted_ ? "tmpfs" : "RLIMIT_FSIZE"; }

 private:
  WriteFault fault_;
  QTemporaryDir base_;
  std::string path_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_limit_{};
};

}  // namespace kalvera::test

/*
 * Makes writes into a folder under a QTemporaryDir fail in the chosen way. The order of use is:
 * construct (which mounts the tmpfs for a full file system), put the old files with PutFile, call
 * Break, run the test, then Mend or destroy. The destructor mends, unmounts and gives the folder
 * back its write access so the temporary directory can remove it.
 */
#include "faults/unwritable_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kalvera::test {

namespace {

namespace fs = std::filesystem;

// At 256k the tmpfs fills quickly, and mode 0777 lets the unprivileged user the tests may act as
// write to the mount's root.
constexpr const char* kTmpfsOptions = "size=256k,mode=0777";
constexpr const char* kFillerName = "filler";

// Writes until the file system refuses another byte.
void FillUp(const std::string& folder) {
  // O_TRUNC makes a second fill start from an empty filler.
  const int fd = ::open((folder + "/" + kFillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'x');
  // Each 4096-byte write goes through until write returns 0 or fails; a 256k tmpfs takes at most
  // 64 such blocks.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last partial block, byte by byte.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

}  // namespace

// Any value other than the first two, including kFullFileSystem, leaves the switch and gets
// "full_file_system".
const char* WriteFaultName(WriteFault fault) {
  switch (fault) {
    case WriteFault::kNoWriteAccess:
      return "no_write_access";
    case WriteFault::kReadOnlyFiles:
      return "read_only_file";
    case WriteFault::kFullFileSystem:
      break;
  }
  return "full_file_system";
}

UnwritableFolder::UnwritableFolder(WriteFault fault) : fault_(fault) {
  path_ = base_.filePath("folder").toStdString();
  fs::create_directory(path_);
  // Open to the user the no-access tests act as.
  ::chmod(base_.path().toStdString().c_str(), 0755);
  // When the mount fails, mounted_ stays false and Break falls back to the one-byte file-size
  // limit; FullHow reports which way was used.
  if (fault_ == WriteFault::kFullFileSystem) mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, kTmpfsOptions) == 0;
}

// Mend runs first so the process-wide limit is lifted. The chmod gives back the write access that
// kNoWriteAccess took away.
UnwritableFolder::~UnwritableFolder() {
  Mend();
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  ::chmod(path_.c_str(), 0755);
}

void UnwritableFolder::PutFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::string UnwritableFolder::FileBytes(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For entries "b", "filler" and "a" this gives "a b"; an empty folder gives "".
std::string UnwritableFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_))
    if (entry.path().filename() != kFillerName) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

void UnwritableFolder::Break() {
  if (fault_ == WriteFault::kNoWriteAccess) {
    // Root writes anyway; the tests act as nobody (ScopedUnprivileged) meanwhile.
    ASSERT_EQ(::chmod(path_.c_str(), 0555), 0);
  } else if (fault_ == WriteFault::kReadOnlyFiles) {
    // Read-only for everyone, so root may not write them either.
    ::chmod(path_.c_str(), 0777);
    // The folder gets 0777, so it still takes new files. Each file in it now, which means those
    // from PutFile, becomes 0444.
    for (const auto& entry : fs::directory_iterator(path_)) ASSERT_EQ(::chmod(entry.path().c_str(), 0444), 0);
  } else if (mounted_) {
    FillUp(path_);
  } else {
    // A write past the limit fails with EFBIG instead of stopping the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_limit_), 0);
    // Copying the saved limit keeps the hard limit; only the soft limit drops to 1 byte, and Mend
    // restores the saved one.
    rlimit one_byte = saved_limit_;
    one_byte.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &one_byte), 0);
    limited_ = true;
  }
}

void UnwritableFolder::Mend() {
  // Clearing limited_ makes a second Mend, such as the destructor's, do nothing.
  if (limited_) ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
  limited_ = false;
}

}  // namespace kalvera::test

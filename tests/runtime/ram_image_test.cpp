/*
 * Tests saving and loading the MachineRam image to ram.dat, and opening data.dta, each in a
 * temporary working folder. LoadRamImage fills memory from the file up to its length, SaveRamImage
 * writes the whole image back, and ForgetRamImage clears the loaded mark so that memory never
 * loaded is not saved. The failure cases make writes fail through folder permissions, an
 * unprivileged user and a file size limit. They check that the old file survives and that no other
 * file is left in the folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <stdexcept>
#include <string>

#include "runtime/primitives.h"
#include "support/unprivileged.h"
#include "runtime/ram_image.h"
#include "runtime/program_data_file.h"

namespace kalvera {
namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The byte value repeats every 251 positions (0 gives 3, 1 gives 10, 2 gives 17), so a copy
  // shifted by anything but a multiple of 251 does not match.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  return bytes;
}

void WriteFile(const QString& name, const std::string& bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::string ReadFile(const QString& name) {
  QFile file(name);
  // "<missing>" marks an absent file, distinct from any content the tests write;
  // AnImageThatWasNeverLoadedIsNotSaved compares against it.
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// Views the whole image as one string so parts of it can be compared with substr.
std::string RamAsString() { return std::string(reinterpret_cast<const char*>(MachineRam.data()), kRamSize); }

// Each test works in a folder of its own, entered and left again.
class RamImage : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_ = QDir::currentPath();
    // Makes the relative names ram.dat and data.dta resolve inside the temporary folder.
    QDir::setCurrent(folder_.path());
    MachineRam.fill(0);
    // Clears any loaded mark from an earlier test, which would otherwise let a save through.
    ForgetRamImage();
  }
  void TearDown() override {
    // Gives the owner write access back before the temporary folder is deleted, since some tests
    // leave it read-only.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir::setCurrent(previous_);
    MachineRam.fill(0);
  }
  QStringList FolderEntries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir folder_;
  QString previous_;
};

TEST_F(RamImage, LoadsTheFileByItsLengthAndSavesTheWholeImage) {
  struct Case {
    std::size_t file_size;
    std::size_t loaded;  // bytes taken from the file; the rest stays zero
  };
  // A file longer than the image fills it with its first 65,536 bytes.
  const Case cases[] = {{1, 1}, {100, 100}, {65535, 65535}, {65536, 65536}, {70000, 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_size);
    const std::string file = Pattern(c.file_size);
    WriteFile("ram.dat", file);
    MachineRam.fill(0);
    LoadRamImage();
    const std::string ram = RamAsString();
    EXPECT_EQ(ram.substr(0, c.loaded), file.substr(0, c.loaded));
    EXPECT_EQ(ram.substr(c.loaded), std::string(kRamSize - c.loaded, '\0'));
    // The load just made marked the image as loaded, so this save writes.
    SaveRamImage();
    EXPECT_EQ(ReadFile("ram.dat"), ram);
  }
}

TEST_F(RamImage, AnEmptyFileIsAReadError) {
  WriteFile("ram.dat", "");
  MachineRam[0] = 9;
  try {
    LoadRamImage();
    FAIL() << "an empty ram.dat loaded";
  } catch (const std::runtime_error& error) {
    // The message must carry the read error's wording.
    EXPECT_NE(std::string(error.what()).find("read beyond end of file"), std::string::npos) << error.what();
  }
}

TEST_F(RamImage, AMissingFileLeavesTheImageZeroAndTheFirstSaveWritesIt) {
  LoadRamImage();
  EXPECT_EQ(RamAsString(), std::string(kRamSize, '\0'));
  EXPECT_FALSE(QFile::exists("ram.dat"));
  // A load that found no file still permits the save, unlike a start where LoadRamImage never ran.
  SaveRamImage();
  EXPECT_EQ(ReadFile("ram.dat"), std::string(kRamSize, '\0'));
  // The listing includes hidden files, so a leftover temporary file of any name would appear here.
  EXPECT_EQ(FolderEntries(), QStringList{"ram.dat"});  // no temporary file left behind
}

TEST_F(RamImage, AFolderThatCannotBeWrittenIsAnErrorAndKeepsTheOldFile) {
  const std::string old_image = Pattern(kRamSize);
  WriteFile("ram.dat", old_image);
  LoadRamImage();
  // Memory now differs from the file throughout, so any partial write would show in the
  // comparison.
  MachineRam.fill(0x55);
  // Readable and searchable for everyone, writable for no one.
  const auto read_only = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(folder_.path(), read_only));
  std::string message;
  {
    // Runs as an unprivileged user, for whom the folder's missing write bit is enforced.
    const test::ScopedUnprivileged as_a_user;
    try {
      SaveRamImage();
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
  }
  EXPECT_NE(message.find("I/O error"), std::string::npos) << message;
  EXPECT_NE(message.find("ram.dat"), std::string::npos) << message;
  // The old bytes remain and no second file exists, so nothing was written.
  EXPECT_EQ(ReadFile("ram.dat"), old_image);
  EXPECT_EQ(FolderEntries(), QStringList{"ram.dat"});
}

// A folder that takes no new file, holding a ram.dat that may be written:
// the image goes into that file.
TEST_F(RamImage, AWritableFileInAFolderWithoutWriteAccessIsWrittenInPlace) {
  WriteFile("ram.dat", Pattern(kRamSize));
  LoadRamImage();
  const auto everyone_writes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther;
  ASSERT_TRUE(QFile::setPermissions(folder_.filePath("ram.dat"), everyone_writes));
  const auto read_only = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(folder_.path(), read_only));
  MachineRam.fill(0x55);
  {
    const test::ScopedUnprivileged as_a_user;
    // The folder refuses new files, but ram.dat itself is writable, so the save succeeds by
    // writing into it.
    SaveRamImage();
  }
  EXPECT_EQ(ReadFile("ram.dat"), std::string(kRamSize, '\x55'));
  EXPECT_EQ(FolderEntries(), QStringList{"ram.dat"});
}

TEST_F(RamImage, AWriteThatFailsHalfWayKeepsTheOldFile) {
  const std::string old_image = Pattern(kRamSize);
  WriteFile("ram.dat", old_image);
  LoadRamImage();
  MachineRam.fill(0x55);
  // A file size limit fails the write as a full disk would, for root as well.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // 1000 bytes is far below the size of the image, so the write fails partway.
  small.rlim_cur = 1000;
  // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    SaveRamImage();
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  // The limit and the handler are restored before any check, so a failure does not leave the rest
  // of the run limited.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_NE(message.find("I/O error"), std::string::npos) << message;
  EXPECT_EQ(ReadFile("ram.dat"), old_image);
  EXPECT_EQ(FolderEntries(), QStringList{"ram.dat"});
}

// A start that stopped before the load, or a load that failed, leaves memory
// that holds nothing of the user's: saving it would wipe the file.
TEST_F(RamImage, AnImageThatWasNeverLoadedIsNotSaved) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no ram.dat
    bool try_to_load;
  };
  const Case cases[] = {
      {"no_load_over_a_file", "the user's image", false},
      {"no_load_without_a_file", nullptr, false},
      {"a_failed_load", "", true},  // an empty file is a read error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove("ram.dat");
    if (c.file != nullptr) WriteFile("ram.dat", c.file);
    // Each case starts with no loaded mark; only the third case then attempts a load, which
    // throws.
    ForgetRamImage();
    if (c.try_to_load) {
      EXPECT_THROW(LoadRamImage(), std::runtime_error);
    }
    // Zeroed memory that, if saved, would overwrite the user's file.
    MachineRam.fill(0);
    EXPECT_FALSE(RamImageLoaded());
    SaveRamImage();
    // The file keeps its earlier content, or stays absent when there was none.
    EXPECT_EQ(ReadFile("ram.dat"), c.file != nullptr ? c.file : "<missing>");
    EXPECT_EQ(FolderEntries(), c.file != nullptr ? QStringList{"ram.dat"} : QStringList{});
  }
}

// Reuses the per-test folder setup for data.dta.
class DataFileTest : public RamImage {};

TEST_F(DataFileTest, OpenedWhenItIsAFileAndClosedAfter) {
  OpenDataFile();
  EXPECT_FALSE(DataFileOpen());
  CloseDataFile();  // closing what was never opened is harmless
  ASSERT_TRUE(QDir().mkdir("data.dta"));
  OpenDataFile();
  // Only a regular file counts as the data file.
  EXPECT_FALSE(DataFileOpen());  // a folder of that name is not the file
  ASSERT_TRUE(QDir().rmdir("data.dta"));
  WriteFile("data.dta", "10 PRINT\n");
  OpenDataFile();
  EXPECT_TRUE(DataFileOpen());
  CloseDataFile();
  EXPECT_FALSE(DataFileOpen());
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedIsAnIoError) {
  WriteFile("data.dta", "x");
  // Write-only for its owner, so an unprivileged user cannot open it to read.
  ASSERT_TRUE(QFile::setPermissions("data.dta", QFile::WriteOwner));
  ASSERT_TRUE(QFile::setPermissions(
      folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  std::string message;
  {
    const test::ScopedUnprivileged as_a_user;
    try {
      OpenDataFile();
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
  }
  EXPECT_NE(message.find("I/O error"), std::string::npos) << message;
  EXPECT_FALSE(DataFileOpen());
}

}  // namespace
}  // namespace kalvera

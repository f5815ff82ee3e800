/*
 * Tests IniFile against real files in a fresh temporary folder. It covers reads of integers, flags
 * and strings with their defaults, writes that keep every other line, and a new read of the file
 * on each call. It also covers failed writes, which must name the path, leave the old file whole
 * and leave no temporary file behind. The helpers Slurp, Put and FolderEntries read, write and
 * list files directly, so no assertion depends on IniFile itself. Some failures are provoked by
 * dropping privileges with ScopedUnprivileged or by capping the size a file may grow to.
 */
#include "platform/profile/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "support/unprivileged.h"

namespace kalvera {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so CR LF pairs and non-ASCII bytes come back exactly as
// stored.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and writes the exact bytes; the ASSERT inside this void helper only returns from the
// helper, so a failure here does not by itself stop the calling test.
void Put(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// Sorted so that comparisons against expected name lists do not depend on the order in which the
// directory is iterated.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The message a write failure shows, or "" when the write went through.
std::string WriteError(const IniFile& ini, std::string_view section, std::string_view key, std::int32_t value) {
  // Only std::runtime_error is caught; any other exception leaves this helper and fails the test.
  try {
    ini.WriteInteger(section, key, value);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return {};
}

class IniFileOnDisk : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  std::string PathOf(const char* name) const { return folder_.filePath(name).toStdString(); }
  QTemporaryDir folder_;
};

TEST_F(IniFileOnDisk, AMissingFileGivesEveryDefault) {
  // The file is never created, and the later exists check shows that reading does not create it
  // either.
  const IniFile ini(PathOf("none.ini"));
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadInteger("environment", "language", 1000), 1000);
  EXPECT_TRUE(ini.ReadBool("voice", "voiceallowed", true));
  EXPECT_FALSE(ini.ReadBool("keyboard", "braillekeys", false));
  EXPECT_EQ(ini.ReadString("Voice", "person", "nobody"), "nobody");
  EXPECT_FALSE(fs::exists(PathOf("none.ini")));
}

TEST_F(IniFileOnDisk, NumbersAndFlagsAsTheFileHoldsThem) {
  const IniFile ini(PathOf("k.ini"));
  // The file uses CR LF line breaks and mixed-case names, while the reads ask for "sounds" or
  // "SOUNDS" against "[Sounds]".
  Put(ini.Path(),
      "[Sounds]\r\nSndVolume=-2500\r\nhexvolume=0x10\r\nHEXUPPER=0XfF\r\nword=loud\r\nempty=\r\n"
      "kalverasounds=0\r\nodd=7\r\nflagword=yes\r\n");
  struct NumberCase {
    const char* key;
    std::int32_t expected;
  };
  // Hex works with either prefix case: "0x10" gives 16 and "0XfF" gives 255; "loud", an empty
  // value and a missing key all fall back to the default -1.
  const NumberCase numbers[] = {{"sndvolume", -2500}, {"hexvolume", 16}, {"hexupper", 255},
                                {"word", -1},         {"empty", -1},     {"missing", -1}};
  for (const NumberCase& c : numbers) EXPECT_EQ(ini.ReadInteger("sounds", c.key, -1), c.expected) << c.key;

  struct FlagCase {
    const char* key;
    bool default_value;
    bool expected;
  };
  // 0 is false even with a default of true, and any other number is true (7, and 255 from hex);
  // "yes" is not a number, so flagword returns whichever default is passed.
  const FlagCase flags[] = {{"kalverasounds", true, false}, {"odd", false, true},     {"hexupper", false, true},
                            {"flagword", false, false},     {"flagword", true, true}, {"missing", true, true}};
  for (const FlagCase& c : flags) EXPECT_EQ(ini.ReadBool("SOUNDS", c.key, c.default_value), c.expected) << c.key;
}

TEST_F(IniFileOnDisk, WritesFlagsAndNumbersAndKeepsEveryOtherLine) {
  const IniFile ini(PathOf("k.ini"));
  // The hand-written comment and the blank line must survive; new keys land after the section's
  // last key, before the blank line.
  Put(ini.Path(), "; written by hand\n[voice]\nvoiceallowed=1\n\n[sounds]\nkalverasounds=1\n");
  ini.WriteBool("Voice", "SAPI5", true);
  ini.WriteInteger("sounds", "sndvolume", -2500);
  ini.WriteBool("SOUNDS", "KalveraSounds", false);
  // A single non-ASCII byte is written and read back unchanged.
  ini.WriteString("Voice", "person", "Zden\xECk");
  EXPECT_EQ(Slurp(ini.Path()),
            "; written by hand\n[voice]\nvoiceallowed=1\nSAPI5=1\nperson=Zden\xECk\n\n"
            "[sounds]\nkalverasounds=0\nsndvolume=-2500\n");
  EXPECT_TRUE(ini.ReadBool("voice", "sapi5", false));
  EXPECT_EQ(ini.ReadString("VOICE", "Person", ""), "Zden\xECk");
}

TEST_F(IniFileOnDisk, EveryCallOpensTheFileAnew) {
  const IniFile ini(PathOf("k.ini"));
  Put(ini.Path(), "[environment]\nlanguage=2000\n");
  EXPECT_EQ(ini.ReadInteger("environment", "language", 1000), 2000);
  // If IniFile cached the first read, this second read would still return 2000.
  Put(ini.Path(), "[environment]\nlanguage=3000\n");  // changed by hand between two calls
  EXPECT_EQ(ini.ReadInteger("environment", "language", 1000), 3000);
  ini.WriteInteger("environment", "other", 1);
  EXPECT_EQ(Slurp(ini.Path()), "[environment]\nlanguage=3000\nother=1\n");
}

TEST_F(IniFileOnDisk, AWriteLeavesNoTemporaryFileAndKeepsThePermissions) {
  const IniFile ini(PathOf("k.ini"));
  Put(ini.Path(), "[a]\nx=1\n");
  // A non-default mode, so the check below proves the rewrite keeps the file's mode rather than
  // applying a fresh one.
  ASSERT_EQ(::chmod(ini.Path().c_str(), 0640), 0);
  ini.WriteInteger("a", "x", 2);
  // Exactly one entry is left, so no temporary file from the write survives.
  EXPECT_EQ(FolderEntries(folder_.path().toStdString()), std::vector<std::string>{"k.ini"});
  struct stat info {};
  ASSERT_EQ(::stat(ini.Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(IniFileOnDisk, AWriteThroughALinkChangesTheFileItPointsTo) {
  Put(PathOf("real.ini"), "[a]\nx=1\n");
  fs::create_symlink(PathOf("real.ini"), PathOf("link.ini"));
  IniFile(PathOf("link.ini")).WriteInteger("a", "x", 5);
  // The link is still a link and the target holds the new value, so the write goes to the resolved
  // file instead of replacing the link.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(Slurp(PathOf("real.ini")), "[a]\nx=5\n");
}

TEST_F(IniFileOnDisk, AFailedWriteNamesThePathAndLeavesTheOldFileWhole) {
  const std::string locked = PathOf("locked");
  ASSERT_TRUE(fs::create_directory(locked));
  const std::string path = locked + "/k.ini";
  const std::string old_text = "[voice]\nvoiceallowed=1\n";
  Put(path, old_text);
  // The folder takes no new file, so neither a temporary file nor a first settings file.
  ASSERT_EQ(::chmod(folder_.path().toStdString().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  std::string replace_error;
  std::string create_error;
  {
    // Dropped because root ignores directory permission bits, which would let both writes go
    // through.
    const test::ScopedUnprivileged unprivileged;
    replace_error = WriteError(IniFile(path), "Voice", "SAPI5", 1);
    create_error = WriteError(IniFile(locked + "/new.ini"), "voice", "voiceallowed", 1);
  }
  // Restored so the temporary folder can be removed when the fixture ends.
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  EXPECT_EQ(replace_error, "Unable to write to " + path);
  EXPECT_EQ(create_error, "Unable to write to " + locked + "/new.ini");
  EXPECT_EQ(Slurp(path), old_text);
  // Neither a temporary file nor new.ini was left in the locked folder.
  EXPECT_EQ(FolderEntries(locked), std::vector<std::string>{"k.ini"});
}

// The folder takes new files, so only the file's own permission can stop the
// temporary file's rename over it.
TEST_F(IniFileOnDisk, AFileThatMayNotBeWrittenIsNotReplaced) {
  struct Case {
    const char* name;
    mode_t mode;
    bool as_a_user;  // root may write any file, but not one that nobody may write
  };
  const Case cases[] = {
      {"read_only_for_everyone", 0444, false},
      {"read_only_for_everyone_as_a_user", 0444, true},
      {"only_its_owner_writes", 0644, true},
  };
  // Any user may create files here, so only the file's own mode can block the rename.
  ASSERT_EQ(::chmod(folder_.path().toStdString().c_str(), 0777), 0);
  const std::string old_text = "[voice]\nvoiceallowed=1\n[keyboard]\nbraillekeys=0\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IniFile ini(PathOf("k.ini"));
    Put(ini.Path(), old_text);
    ASSERT_EQ(::chmod(ini.Path().c_str(), c.mode), 0);
    std::string error;
    {
      // Empty for the root case; emplaced only when a case runs as a user, and destroyed at the
      // end of the block.
      std::optional<test::ScopedUnprivileged> as_a_user;
      if (c.as_a_user) as_a_user.emplace();
      error = WriteError(ini, "keyboard", "braillekeys", 1);
    }
    EXPECT_EQ(error, "Unable to write to " + ini.Path());
    EXPECT_EQ(Slurp(ini.Path()), old_text);
    struct stat info {};
    ASSERT_EQ(::stat(ini.Path().c_str(), &info), 0);
    // The failed write did not change the mode either.
    EXPECT_EQ(info.st_mode & 0777, c.mode);
    EXPECT_EQ(FolderEntries(folder_.path().toStdString()), std::vector<std::string>{"k.ini"});
    // Reset so the next case's Put can overwrite the file.
    ASSERT_EQ(::chmod(ini.Path().c_str(), 0644), 0);
  }
}

// While alive, no file may grow past limit_bytes (a full disk, in small).
class ScopedFileSizeLimit {
 public:
  // Saves the current limit and SIGXFSZ handler; ignoring the signal makes an oversized write fail
  // with an error instead of killing the test process.
  explicit ScopedFileSizeLimit(rlim_t limit_bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit is kept, so the destructor can raise the soft
    // limit back.
    rlimit limit = old_;
    limit.rlim_cur = limit_bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  // Copying is deleted, since a copy would restore the saved limit and handler a second time.
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(IniFileOnDisk, AWriteCutShortByAFullDiskLeavesTheOldFileWhole) {
  const IniFile ini(PathOf("k.ini"));
  const std::string old_text = "[voice]\nvoiceallowed=1\n";
  Put(ini.Path(), old_text);
  std::string error;
  {
    // old_text is 23 bytes, so the limit is 31; the new file would need about 108 more bytes for
    // "person=" plus 100 x's, so writing it must fail partway.
    const ScopedFileSizeLimit limit(old_text.size() + 8);
    try {
      ini.WriteString("Voice", "person", std::string(100, 'x'));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error, "Unable to write to " + ini.Path());
  EXPECT_EQ(Slurp(ini.Path()), old_text);
  EXPECT_EQ(FolderEntries(folder_.path().toStdString()), std::vector<std::string>{"k.ini"});
}

TEST_F(IniFileOnDisk, AFileThatCannotBeReadIsNotReplacedByOneKey) {
  const IniFile ini(PathOf("k.ini"));
  const std::string old_text = "[environment]\nlanguage=2000\n[voice]\nperson=Anna\n";
  Put(ini.Path(), old_text);
  ASSERT_EQ(::chmod(folder_.path().toStdString().c_str(), 0777), 0);
  // The file cannot be read, so a write built from an empty read would keep only the one new key
  // and lose language and person.
  ASSERT_EQ(::chmod(ini.Path().c_str(), 0200), 0);  // write-only
  std::string error;
  std::int32_t language = 0;
  {
    const test::ScopedUnprivileged unprivileged;
    language = ini.ReadInteger("environment", "language", 1000);
    error = WriteError(ini, "sounds", "sndvolume", 0);
  }
  // Readable again so Slurp can compare the content.
  ASSERT_EQ(::chmod(ini.Path().c_str(), 0600), 0);
  EXPECT_EQ(language, 1000);
  EXPECT_EQ(error, "Unable to write to " + ini.Path());
  EXPECT_EQ(Slurp(ini.Path()), old_text);
}

}  // namespace
}  // namespace kalvera

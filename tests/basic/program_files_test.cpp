// The user's saved programs: the folder under the documents folder, the
// names SAVE and LOAD take, a save that is whole or not at all, files of
// either encoding loaded, and files that are not programs refused.
#include "basic/program_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "basic/basic_errors.h"
#include "basic/program_store.h"
#include "basic/source_text.h"
#include "platform/cp1250.h"
#include "support/scoped_environment.h"
#include "support/unprivileged.h"

namespace kalvera::basic::test {
namespace {

namespace fs = std::filesystem;

// Read in binary, so CR LF and code-page bytes are compared exactly as they lie on the disk.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream closes at the end of the statement, so the file is complete before the next
// line reads it.
void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sorted, so the comparisons do not depend on the order the directory returns.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A home of its own, where xdg-user-dir answers from its user-dirs.dirs.
class ProgramFiles : public testing::Test {
 protected:
  // The members are built before this body, in declaration order: scratch_ first, because home_
  // and both variables are derived from its path.
  ProgramFiles() {
    // Readable by the user "nobody" too, for the tests of a read-only folder as root.
    ::chmod(scratch_.path().toStdString().c_str(), 0755);
    // DocumentsIn writes into .config, so the folder must exist first.
    fs::create_directories(home_ / ".config");
  }
  // Each call replaces the whole user-dirs.dirs with this one line.
  void DocumentsIn(const std::string& line) { Put(home_ / ".config" / "user-dirs.dirs", line + "\n"); }
  std::string Error(const std::function<void()>& action) {
    try {
      action();
    } catch (const std::runtime_error& error) {
      return Cp1250ToUtf8(error.what());
    }
    return "<none>";
  }

  QTemporaryDir scratch_;
  fs::path home_ = fs::path(scratch_.path().toStdString()) / "home";
  // HOME and XDG_CONFIG_HOME point into the scratch home, so ProgramsFolder and xdg-user-dir look
  // only there.
  kalvera::test::ScopedEnvironment home_variable_{"HOME", home_.string()};
  kalvera::test::ScopedEnvironment config_{"XDG_CONFIG_HOME", (home_ / ".config").string()};
};

TEST_F(ProgramFiles, TheFolderIsKalveraInTheDocumentsFolder) {
  EXPECT_EQ(ProgramsFolder(), home_ / "Documents" / "Kalvera") << "without user-dirs.dirs";
  DocumentsIn("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"");
  EXPECT_EQ(ProgramsFolder(), home_ / "Dokumenty" / "Kalvera");
  // A documents folder equal to the home is not taken, and the default Documents is used instead.
  DocumentsIn("XDG_DOCUMENTS_DIR=\"$HOME/\"");
  EXPECT_EQ(ProgramsFolder(), home_ / "Documents" / "Kalvera") << "the home itself is no documents folder";
  // ProgramsFolder only works out the path and creates nothing.
  EXPECT_FALSE(fs::exists(home_ / "Documents")) << "made by the first SAVE, not before";
}

// Up to 196 bytes of UTF-8 are allowed before ".bas", which is 200 in all. For example, 195 'c'
// plus "ů" is 196 characters but 197 UTF-8 bytes, so it is refused even though it is 196 bytes in
// the code page.
TEST_F(ProgramFiles, NamesAreCheckedAndGetBas) {
  struct Case {
    std::string typed;                // UTF-8
    std::optional<std::string> file;  // nullopt: refused
  };
  const Case cases[] = {
      {"hra", "hra.bas"},
      {"hra.bas", "hra.bas"},
      {"HRA.BAS", "HRA.BAS"},
      {"kůň", "kůň.bas"},
      {"moje hra", "moje hra.bas"},
      {"a.b", "a.b.bas"},
      {"", std::nullopt},
      {"a/b", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"a\\b", std::nullopt},
      {"..", std::nullopt},
      {"../hra", std::nullopt},
      {"hra..bas", std::nullopt},
      {".hra", std::nullopt},
      {"a\tb", std::nullopt},
      {"a\nb", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {" hra", std::nullopt},
      {std::string(196, 'a'), std::string(196, 'a') + ".bas"},
      {std::string(197, 'a'), std::nullopt},
      {std::string(195, 'c') + "ů", std::nullopt},  // counted in UTF-8, as on the disk
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // ProgramFileName takes code-page text, so the UTF-8 case is turned into it first, and the
    // answer is turned back for the comparison.
    const auto name = ProgramFileName(Utf8ToCp1250(c.typed));
    if (!c.file) {
      EXPECT_EQ(name, std::nullopt);
    } else {
      ASSERT_TRUE(name.has_value());
      EXPECT_EQ(Cp1250ToUtf8(*name), c.file);
    }
  }
}

TEST_F(ProgramFiles, SaveWritesUtf8WithLfAndLoadReadsItBack) {
  DocumentsIn("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"");
  ProgramStore store;
  // Entered in the code page but saved as UTF-8, with an LF after every line.
  store.Enter(Utf8ToCp1250("10 PRINT \"Žluťoučký kůň\""));
  store.Enter("20 END");
  const std::string name = Utf8ToCp1250("kůň.bas");
  SaveProgramFile(name, store.Source());
  const fs::path file = home_ / "Dokumenty" / "Kalvera" / fs::u8path("kůň.bas");
  EXPECT_EQ(Slurp(file), "10 PRINT \"Žluťoučký kůň\"\n20 END\n");
  // Saved again over it: the new text, and no file left beside it.
  store.Enter("20 PRINT 2");
  SaveProgramFile(name, store.Source());
  EXPECT_EQ(Slurp(file), "10 PRINT \"Žluťoučký kůň\"\n20 PRINT 2\n");
  // Only the one file is left in the folder, so the save left no temporary file behind.
  EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"kůň.bas"});

  ProgramStore loaded;
  // LoadProgramFile gives the bytes and Load parses them, so a save and a load give back the same
  // source.
  loaded.Load(LoadProgramFile(name));
  EXPECT_EQ(loaded.Source(), store.Source());
  Put(file.parent_path() / "b.bas", "10 END\n");
  Put(file.parent_path() / "C.BAS", "10 END\n");
  Put(file.parent_path() / "notes.txt", "x");
  fs::create_directory(file.parent_path() / "folder.bas");
  // Only regular files ending in .bas in any case are listed, so notes.txt and the folder are left
  // out. They are sorted by bytes: 'C' before 'b' before 'k'.
  EXPECT_EQ(ProgramFileNames(), (std::vector<std::string>{"C.BAS", "b.bas", name}));
}

TEST_F(ProgramFiles, FilesOfEitherEncodingLoadAndOthersAreRefused) {
  const fs::path folder = home_ / "Documents" / "Kalvera";
  fs::create_directories(folder);
  Put(folder / "utf8.bas", "10 PRINT \"kůň\"\r\n");
  // The same word as in utf8.bas, in Windows-1250 bytes and with a bare LF.
  Put(folder / "cp1250.bas", "10 PRINT \"k\xF9\xF2\"\n");
  // The literal is split so that the hex escape does not take the 'E' into it. The length of 10
  // keeps the zero bytes inside.
  Put(folder / "binary.bas", std::string("\x7F"
                                         "ELF\x02\x01\x01\0\0\0",
                                         10));
  fs::create_directory(folder / "folder.bas");
  for (const char* name : {"utf8.bas", "cp1250.bas"}) {
    SCOPED_TRACE(name);
    ProgramStore store;
    store.Load(LoadProgramFile(name));
    EXPECT_EQ(Cp1250ToUtf8(store.Source()), "10 PRINT \"kůň\"\n");
  }
  ProgramStore store;
  store.Enter("10 PRINT \"mine\"");
  // A refused load must leave the program in memory as it was, which is checked at the end.
  try {
    store.Load(LoadProgramFile("binary.bas"));
    ADD_FAILURE() << "a binary file loaded";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::kNotAProgram);
  }
  const std::string not_found = Cp1250ToUtf8(ErrorName(ErrorKind::kFileNotFound));
  // The message is the error name, ": ", and the name as typed.
  EXPECT_EQ(Error([] { LoadProgramFile("missing.bas"); }), not_found + ": missing.bas");
  // A directory with a program's name is found but cannot be read, so this is a different error
  // from a missing file.
  EXPECT_EQ(Error([] { LoadProgramFile("folder.bas"); }),
            Cp1250ToUtf8(ErrorName(ErrorKind::kFileNotRead)) + ": folder.bas");
  // Too large: refused by its size, before it is read.
  { std::ofstream big(folder / "big.bas", std::ios::binary); }
  // The file is only lengthened, not written, so the refusal can come from its size alone.
  fs::resize_file(folder / "big.bas", kMaxSourceBytes + 1);
  EXPECT_EQ(Error([] { LoadProgramFile("big.bas"); }), Cp1250ToUtf8(ErrorName(ErrorKind::kFileTooLarge)) + ": big.bas");
  EXPECT_EQ(store.Source(), "10 PRINT \"mine\"\n") << "the program in memory stays";
}

TEST_F(ProgramFiles, AFailedSaveLeavesTheOldFileWhole) {
  const fs::path folder = home_ / "Documents" / "Kalvera";
  fs::create_directories(folder);
  const std::string old_text = "10 PRINT \"old\"\n20 END\n";
  Put(folder / "hra.bas", old_text);
  // Over 100000 bytes, well past the 4096-byte file-size limit set below.
  const std::string new_source = "10 PRINT \"new\"\n" + std::string(100000, ' ') + "\n";
  const std::string not_written = Cp1250ToUtf8(ErrorName(ErrorKind::kFileNotWritten)) + ": hra.bas";

  // A folder that takes no new file (as a user: root writes anywhere).
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  std::string error;
  {
    const kalvera::test::ScopedUnprivileged unprivileged;
    error = Error([&] { SaveProgramFile("hra.bas", new_source); });
  }
  // The mode is restored before the checks, so Slurp and the later save can use the folder and the
  // scratch directory can be removed.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(error, not_written);
  EXPECT_EQ(Slurp(folder / "hra.bas"), old_text);

  // A disk that fills in the middle of the file: a limit of the file size
  // makes the write stop part of the way, as a full disk does.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // The new file stops at 4096 of its roughly 100000 bytes, as on a full disk.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  error = Error([&] { SaveProgramFile("hra.bas", new_source); });
  // Restored at once after the save, so nothing after it in the process is limited.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, not_written);
  EXPECT_EQ(Slurp(folder / "hra.bas"), old_text);
  // The part-written new file is removed as well, not only kept out of the old file's place.
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"hra.bas"}) << "no part of the new file left";
}

}  // namespace
}  // namespace kalvera::basic::test

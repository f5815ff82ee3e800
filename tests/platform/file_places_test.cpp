/*
 * Tests how the program chooses its data, settings, user data and programs folders from the
 * executable's path and the environment. The fixture builds a scratch tree with three layouts: a
 * run folder, an install prefix with share/kalvera/sounds.dat, and a bin folder with sounds.dat
 * beside the executable. It passes FilePlacesFor a lookup over a map in place of the real
 * environment. It also tests the folders MakeFolderFor creates and their modes, and the places the
 * test binary itself gets.
 */
#include "platform/file_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kalvera {
namespace {

namespace fs = std::filesystem;

// A scratch folder laid out as a build's run folder, a system-wide install
// (<prefix>/bin with <prefix>/share/kalvera/sounds.dat) and an executable in a
// bin/ folder with no data beside it.
class FilePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.isValid());
    root_ = scratch_.path().toStdString();
    // Each entry is created as a one-byte regular file; run/kalvera being a file is what later
    // blocks a folder under it.
    for (const char* file : {"run/kalvera", "run/sounds.dat", "usr/bin/kalvera", "usr/share/kalvera/sounds.dat",
                             "home/bin/kalvera", "home/bin/sounds.dat"}) {
      fs::create_directories(fs::path(root_ + "/" + file).parent_path());
      std::ofstream(root_ + "/" + file) << "x";
    }
  }

  FilePlaces For(const std::string& executable, const std::map<std::string, std::string>& environment) {
    // A name missing from the map returns nullptr, which the cases use as an unset variable,
    // unlike an empty string. The returned pointer stays valid because the map outlives the call.
    return FilePlacesFor(root_ + "/" + executable, [&environment](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    });
  }

  QTemporaryDir scratch_;
  std::string root_;
};

// When not installed, settings and programs go beside the executable, the data and user data
// folders stay empty, and HOME and the XDG variables are ignored.
TEST_F(FilePlacesTest, TheRunFolderKeepsTheDesignsPlacesWhateverTheEnvironmentSays) {
  const std::map<std::string, std::string> environment = {
      {"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}};
  // A bin/ folder without share/kalvera/sounds.dat above it is no installation.
  for (const std::string executable : {"run/kalvera", "home/bin/kalvera"}) {
    const std::string folder = root_ + "/" + fs::path(executable).parent_path().string();
    const FilePlaces places = For(executable, environment);
    EXPECT_FALSE(places.installed) << executable;
    EXPECT_EQ(places.data_folder, "") << executable;
    EXPECT_EQ(places.settings_file, folder + "/kalvera.ini") << executable;
    EXPECT_EQ(places.user_data_folder, "") << executable;
    EXPECT_EQ(places.programs_folder, folder + "/programs") << executable;
  }
}

TEST_F(FilePlacesTest, AnInstalledProgramReadsFromShareAndKeepsTheUsersFilesInTheXdgFolders) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    const char* settings_file;
    const char* user_data_folder;
  };
  // An absolute XDG path is used with its trailing slash dropped and ".." resolved. An unset,
  // empty or relative one falls back to HOME/.config or HOME/.local/share. The last case sets no
  // XDG_DATA_HOME, so its data folder falls back too.
  const Case cases[] = {
      {"set",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data/"}},
       "/cfg/kalvera/kalvera.ini",
       "/data/kalvera"},
      {"unset", {{"HOME", "/home/ann"}}, "/home/ann/.config/kalvera/kalvera.ini", "/home/ann/.local/share/kalvera"},
      {"empty",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
       "/home/ann/.config/kalvera/kalvera.ini",
       "/home/ann/.local/share/kalvera"},
      {"relative, to be ignored",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
       "/home/ann/.config/kalvera/kalvera.ini",
       "/home/ann/.local/share/kalvera"},
      {"with a trailing slash and dots",
       {{"HOME", "/home/ann/"}, {"XDG_CONFIG_HOME", "/x/../cfg/"}},
       "/cfg/kalvera/kalvera.ini",
       "/home/ann/.local/share/kalvera"},
  };
  for (const Case& c : cases) {
    const FilePlaces places = For("usr/bin/kalvera", c.environment);
    EXPECT_TRUE(places.installed) << c.what;
    EXPECT_EQ(places.data_folder, root_ + "/usr/share/kalvera") << c.what;
    EXPECT_EQ(places.programs_folder, root_ + "/usr/share/kalvera/programs") << c.what;
    EXPECT_EQ(places.settings_file, c.settings_file) << c.what;
    EXPECT_EQ(places.user_data_folder, c.user_data_folder) << c.what;
  }
}

TEST_F(FilePlacesTest, MakesTheMissingFoldersForAFileReadableByTheOwnerAlone) {
  // Setting 0755 first makes the later check that an existing folder keeps its mode independent of
  // the scratch folder's own mode.
  ASSERT_EQ(chmod((root_ + "/home").c_str(), 0755), 0);
  // Both missing parents, .config and .config/kalvera, must be created, each with mode 0700.
  ASSERT_TRUE(MakeFolderFor(root_ + "/home/.config/kalvera/kalvera.ini"));
  for (const std::string made : {"/home/.config", "/home/.config/kalvera"}) {
    struct stat info {};
    ASSERT_EQ(stat((root_ + made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  // A folder that is there keeps its mode; a file in the way is no folder.
  struct stat home {};
  ASSERT_EQ(stat((root_ + "/home").c_str(), &home), 0);
  EXPECT_EQ(home.st_mode & 0777, 0755u);
  // run/kalvera is a file, so no folder can be made under it and the call returns false.
  EXPECT_FALSE(MakeFolderFor(root_ + "/run/kalvera/kalvera.ini"));
  // A bare file name has no folder to make, and that counts as success.
  EXPECT_TRUE(MakeFolderFor("ram.dat"));
}

// The test binary is not installed, so DataFilePath and UserDataFilePath return the bare name
// unchanged. The settings file is whatever SettingsFileBeside gives for the running executable.
TEST(ProgramFilePlaces, ATestBinaryRunsAsFromItsBuildFolder) {
  const FilePlaces& places = ProgramFilePlaces();
  EXPECT_FALSE(places.installed);
  EXPECT_EQ(DataFilePath("sounds.dat"), "sounds.dat");
  EXPECT_EQ(UserDataFilePath("ram.dat"), "ram.dat");
  EXPECT_EQ(places.settings_file, SettingsFileBeside(QCoreApplication::applicationFilePath().toStdString()));
}

}  // namespace
}  // namespace kalvera

/*
 * Works out where the program reads and writes its files. FilePlacesFor decides from the
 * executable's path whether the program is installed, which means it lies in a folder named bin
 * whose sibling share/kalvera holds sounds.dat. When it is not installed, the data and user files
 * stay in the working folder and the settings file sits beside the executable. When it is, data
 * comes from share/kalvera and the user's files go under the XDG config and data folders.
 * ProgramFilePlaces works this out once from /proc/self/exe and the process environment, and
 * DataFilePath and UserDataFilePath join names onto its folders.
 */
#include "platform/file_places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kalvera {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgramFolder = "kalvera";

// The user's home: HOME, else the account's entry.
std::string HomeFolder(const EnvironmentLookup& environment) {
  const char* home = environment("HOME");
  // HOME counts only when it is an absolute path.
  if (home != nullptr && home[0] == '/') return home;
  const passwd* account = getpwuid(getuid());
  if (account != nullptr && account->pw_dir != nullptr) return account->pw_dir;
  // When neither HOME nor the account entry gives a home, the root folder is used.
  return "/";
}

// An XDG base folder: the variable's value when it is an absolute path (a
// relative one is to be ignored), else the default under the home.
std::string BaseFolder(const EnvironmentLookup& environment, const char* variable, const char* under_home) {
  const char* value = environment(variable);
  if (value != nullptr && value[0] == '/') return fs::path(value).lexically_normal().string();
  return (fs::path(HomeFolder(environment)) / under_home).lexically_normal().string();
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty folder stands for the working folder, so ("", "ram.dat") gives "ram.dat".
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

std::string SettingsFileBeside(const std::string& executable_path) {
  fs::path path(executable_path);
  // "/opt/x/bin/kalvera" becomes "/opt/x/bin/kalvera.ini", and "prog.exe" becomes "prog.ini".
  path.replace_extension(".ini");
  return path.string();
}

FilePlaces FilePlacesFor(const std::string& executable_path, const EnvironmentLookup& environment) {
  const fs::path executable(executable_path);
  const fs::path folder = executable.parent_path();
  const fs::path shared = folder.parent_path() / "share" / kProgramFolder;
  std::error_code error;
  FilePlaces places;
  // The error_code overload makes a path that cannot be examined count as not installed instead of
  // throwing.
  places.installed = folder.filename() == "bin" && fs::is_regular_file(shared / "sounds.dat", error);
  if (!places.installed) {
    places.settings_file = SettingsFileBeside(executable_path);
    places.programs_folder = (folder / "programs").string();
    return places;
  }
  places.data_folder = shared.lexically_normal().string();
  places.programs_folder = places.data_folder + "/programs";
  const fs::path config = BaseFolder(environment, "XDG_CONFIG_HOME", ".config");
  // With XDG_CONFIG_HOME unset and HOME=/home/u, an executable named kalvera gets
  // /home/u/.config/kalvera/kalvera.ini.
  places.settings_file = (config / kProgramFolder / executable.stem()).string() + ".ini";
  places.user_data_folder =
      (fs::path(BaseFolder(environment, "XDG_DATA_HOME", ".local/share")) / kProgramFolder).string();
  return places;
}

std::string ExecutablePath() {
  std::error_code error;
  // If the link cannot be read, the path is empty.
  std::string path = fs::read_symlink("/proc/self/exe", error).string();
  // A rebuilt executable still runs from the old one's now-unlinked file.
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.erase(path.size() - kDeleted.size());
  return path;
}

const FilePlaces& ProgramFilePlaces() {
  // The environment is read only on the first call; later changes to it are not seen.
  static const FilePlaces places = FilePlacesFor(ExecutablePath(), [](const char* name) { return std::getenv(name); });
  return places;
}

std::string DataFilePath(const std::string& name) { return InFolder(ProgramFilePlaces().data_folder, name); }

std::string UserDataFilePath(const std::string& name) { return InFolder(ProgramFilePlaces().user_data_folder, name); }

bool MakeFolderFor(const std::string& file_path) {
  const fs::path folder = fs::path(file_path).parent_path();
  if (folder.empty()) return true;
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    // Folders are made one component at a time from the top; EEXIST on the ones already there, "/"
    // included, is passed over, and their modes stay as they are.
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code error;
  // EEXIST also comes from a plain file of that name, so the result is checked to be a folder.
  return fs::is_directory(folder, error);
}

}  // namespace kalvera

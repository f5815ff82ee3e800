#pragma once
// Where the program's files lie. Run from its build folder or installed for
// one user, the design's places hold: the data files and ram.dat in the
// working folder, the settings file beside the executable. Installed for the
// whole system (the executable in <prefix>/bin with <prefix>/share/kalvera/
// sounds.dat beside it), nothing may be written there: the data files are read
// from <prefix>/share/kalvera, and each user's own files go to the XDG base
// folders ($XDG_CONFIG_HOME/kalvera, $XDG_DATA_HOME/kalvera). Paths are in
// the file system's own encoding.
#include <functional>
#include <string>

namespace kalvera {

struct FilePlaces {
  bool installed = false;
  // Folders without a trailing slash; "" is the working folder.
  std::string data_folder;       // sounds.dat, czech.kbt, the .kky files
  std::string settings_file;     // kalvera.ini
  std::string user_data_folder;  // ram.dat, data.dta
  std::string programs_folder;   // the BASIC programs that come with the program
};

// An environment variable's value, nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The places for the executable at executable_path (absolute), with HOME and
// the XDG variables read through environment.
FilePlaces FilePlacesFor(const std::string& executable_path, const EnvironmentLookup& environment);

// The places of this process, found at the first call.
const FilePlaces& ProgramFilePlaces();

// The running executable's path.
std::string ExecutablePath();

// The executable's path with ".ini" in place of its extension.
std::string SettingsFileBeside(const std::string& executable_path);

// A data file of the program, by its name.
std::string DataFilePath(const std::string& name);
// A file of the user's own (ram.dat, data.dta), by its name.
std::string UserDataFilePath(const std::string& name);

// Makes the missing folders on the way to file_path, each readable by its
// owner alone (as the XDG rules ask); false when one could not be made.
bool MakeFolderFor(const std::string& file_path);

}  // namespace kalvera

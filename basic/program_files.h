#pragma once
// The user's saved programs: plain UTF-8 files with LF line ends in a folder
// of the user's own, "Kalvera" in the documents folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kalvera::basic {

// The documents folder (xdg-user-dir DOCUMENTS, else ~/Documents) with
// "Kalvera" added; made when first needed by SaveProgramFile.
std::filesystem::path ProgramsFolder();
// The file name for a name typed after SAVE or LOAD (Windows-1250, quotes
// taken off): ".bas" added when missing. nullopt for an empty name, one with
// a path separator, "..", a control character, or too long for a file name.
std::optional<std::string> ProgramFileName(const std::string& typed);
// Writes the program (Windows-1250 source, converted to UTF-8) to a new file
// beside the old one and renames it over it, so that a full disk or a killed
// program never leaves half a program. Throws std::runtime_error with a
// message (Windows-1250) when it cannot.
void SaveProgramFile(const std::string& file_name, const std::string& cp1250_source);
// The file's bytes; throws std::runtime_error (missing, unreadable, too large).
std::string LoadProgramFile(const std::string& file_name);
// The names of the saved programs (*.bas), in order, Windows-1250.
std::vector<std::string> ProgramFileNames();

}  // namespace kalvera::basic

#pragma once
// The texts of programs from source in the window: the Program menu's Open
// command and its file dialog, in the language of LanguageBase.
#include <string>

namespace kalvera {

enum class ProgramText : int {
  kOpenProgram,      // the menu item, with its accelerator
  kOpenTitle,        // the file dialog's title
  kBasicPrograms,    // the dialog's filter for *.bas
  kAllFiles,         // the dialog's filter for every file
  kCannotReadFile,   // followed by the file's name
};

// Windows-1250; "" under a language the table does not hold.
std::string ProgramTextOf(ProgramText text);

}  // namespace kalvera

#pragma once
// The texts of the command line, in the language of LanguageBase, in a table
// of their own beside the numbered interface texts.
#include <string>

namespace kalvera {

enum class CommandLineText : int {
  kMenuItem,        // the Program menu's item, with its accelerator
  kReady,           // the machine's ready word
  kEndOfLine,       // said when the caret reaches the end of the line
  kLineTooLong,     // a paste that would pass the line's limit
  kNewQuestion,     // NEW on a program changed since its save
  kYesKey,          // the key that answers yes (one small letter)
  kSaved,           // "%1": the file's name
  kLoaded,          // "%1": the file's name
  kNoSuchLine,      // "%1": the line number
  kBadName,         // a file name SAVE and LOAD refuse
  kFilesIn,         // "%1": the folder
  kNoFiles,         // "%1": the folder
  kCannotContinue,  // CONT with nothing to continue
  kLinesDeleted,    // "%1": how many
  kRenumbered,
  kEmptyProgram,  // RUN, LIST or SAVE of no lines
  kExpected,      // "%1": what the parser expected
};

// Windows-1250; "" under a language the table does not hold. "%1" in the
// text is replaced by argument (Windows-1250).
std::string CommandLineTextOf(CommandLineText text, const std::string& argument = {});

}  // namespace kalvera

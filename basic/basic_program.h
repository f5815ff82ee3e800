#pragma once
// A program of the machine's BASIC from source: read and checked whole before
// it runs, then run on a BasicMachine.
#include <cstdint>
#include <memory>
#include <string>

#include "basic/basic_errors.h"
#include "basic/basic_machine.h"

namespace kalvera::basic {

// The program in its compiled form (opaque; defined by the compiler).
struct CompiledProgram;

// What may end a run before its END.
struct RunLimits {
  int gosub_depth = 10000;                             // GOSUBs not yet returned
  int for_depth = 1000;                                // FOR loops open at once
  std::int64_t array_elements = 16 * 1024 * 1024;      // all arrays together
  std::size_t string_bytes = 1024 * 1024;              // one string
  std::int64_t all_strings_bytes = 256 * 1024 * 1024;  // the strings of all variables and arrays together
  int expression_depth = 200;                          // nesting of parentheses and operators (checked when read)
  // Jumps taken (loop passes, GOTO, GOSUB, RETURN, function calls), which
  // bounds the statements run; -1 no limit (fuzzing sets one).
  std::int64_t step_limit = -1;
};

// Reads a whole source file (UTF-8, or Windows-1250 when it is not valid
// UTF-8; LF or CR LF). Throws BasicError naming the first bad line.
std::shared_ptr<const CompiledProgram> LoadBasicProgram(const std::string& file_bytes, const RunLimits& limits = {});

// How a run ended.
struct RunOutcome {
  enum class End { kEnd, kError, kInterrupted };
  End end = End::kEnd;
  ErrorKind error = ErrorKind::kNone;  // with kError
  std::int64_t line = 0;               // the line it ended on (kError, kInterrupted; 0 unknown)
};

// Runs from the first line until END, STOP, the last line, an error or a stop
// asked for by the machine. Never throws for anything the program does.
RunOutcome RunBasicProgram(const CompiledProgram& program, BasicMachine& machine, const RunLimits& limits = {});

// The source text of one line (Windows-1250), as read; "" when there is none.
std::string SourceLine(const CompiledProgram& program, std::int64_t line);

}  // namespace kalvera::basic

#pragma once
// Reads the numbered lines of a program and compiles them whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basic/basic_errors.h"
#include "basic/compiled_program.h"
#include "basic/source_text.h"

namespace kalvera::basic {

// Throws BasicError naming the first bad line.
std::shared_ptr<CompiledProgram> CompileProgram(std::vector<NumberedLine> lines, const RunLimits& limits);

// A line on its own (as typed on the command line): the fault of the line
// itself, or kNone; expected gets what the parser wanted there when it knows
// ("=", ")", "THEN"). Line targets and other lines are not looked at.
ErrorKind CheckLine(const NumberedLine& line, const RunLimits& limits, std::string& expected);

// The program (or none) with statements typed without a line number compiled
// after its code, using its variables; GOTO and GOSUB reach its lines. entry
// is where the statements start. Throws BasicError with line 0.
std::shared_ptr<CompiledProgram> CompileImmediate(const CompiledProgram* program, const std::string& statements,
                                                  const RunLimits& limits, std::int32_t& entry);

}  // namespace kalvera::basic

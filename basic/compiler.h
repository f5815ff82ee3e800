#pragma once
// Reads the numbered lines of a program and compiles them whole.
#include <memory>
#include <vector>

#include "basic/compiled_program.h"
#include "basic/source_text.h"

namespace kalvera::basic {

// Throws BasicError naming the first bad line.
std::shared_ptr<CompiledProgram> CompileProgram(std::vector<NumberedLine> lines, const RunLimits& limits);

}  // namespace kalvera::basic

/*
 * Turns a whole source file into a compiled program by reading its lines and then compiling them,
 * and finds the text kept for one line number.
 */
#include "basic/basic_program.h"

#include <algorithm>
#include <new>

#include "basic/compiled_program.h"
#include "basic/compiler.h"
#include "basic/source_text.h"

namespace kalvera::basic {

std::shared_ptr<const CompiledProgram> LoadBasicProgram(const std::string& file_bytes, const RunLimits& limits) {
  try {
    return CompileProgram(ReadSourceLines(file_bytes), limits);
  } catch (const std::bad_alloc&) {
    // Running out of memory while reading or compiling comes out as a BasicError without a line.
    throw BasicError(ErrorKind::kOutOfMemory, 0);
  }
}

std::string SourceLine(const CompiledProgram& program, std::int64_t line) {
  auto it = std::lower_bound(program.lines.begin(), program.lines.end(), line,
                             [](const LineText& text, std::int64_t number) { return text.number < number; });
  if (it == program.lines.end() || it->number != line) return {};
  return it->text;
}

}  // namespace kalvera::basic

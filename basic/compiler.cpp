/*
 * Compiles numbered source lines, or one line of typed statements, into the flat instruction array
 * of a CompiledProgram. Variables, arrays and functions get slots on first use, and each line's
 * first instruction is recorded. Jumps to line numbers are left as fixups that Resolve fills in at
 * the end, reporting the fault on the lowest line. CompileImmediate reloads the slots and line
 * starts of a copied program so typed statements share its variables. CheckLine compiles one line
 * alone only for its first error.
 */
#include "basic/compiler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "basic/basic_errors.h"
#include "basic/compiler_parts.h"
#include "basic/number_format.h"

namespace kalvera::basic {

std::int64_t CompiledProgram::LineAt(std::int32_t pc) const {
  auto it = std::upper_bound(positions.begin(), positions.end(), pc,
                             [](std::int32_t value, const StatementPosition& p) { return value < p.pc; });
  if (it == positions.begin()) return 0;
  return std::prev(it)->line;
}

namespace compiling {

// The functions, sorted by name for a binary search; their names cannot be
// variables. RND and INKEY$ may go without parentheses.
constexpr Builtin kBuiltins[] = {
    {"ABS", Op::kAbs, 1, 1, Type::kNumber, {Type::kNumber}},
    {"ASC", Op::kAsc, 1, 1, Type::kNumber, {Type::kString}},
    {"ATN", Op::kAtn, 1, 1, Type::kNumber, {Type::kNumber}},
    {"CHR$", Op::kChr, 1, 1, Type::kString, {Type::kNumber}},
    {"COS", Op::kCos, 1, 1, Type::kNumber, {Type::kNumber}},
    {"EXP", Op::kExp, 1, 1, Type::kNumber, {Type::kNumber}},
    {"INKEY$", Op::kInkey, 0, 0, Type::kString, {}},
    {"INSTR", Op::kInstr3, 2, 3, Type::kNumber, {Type::kNumber, Type::kString, Type::kString}},
    {"INT", Op::kInt, 1, 1, Type::kNumber, {Type::kNumber}},
    {"LEFT$", Op::kLeft, 2, 2, Type::kString, {Type::kString, Type::kNumber}},
    {"LEN", Op::kLen, 1, 1, Type::kNumber, {Type::kString}},
    {"LOG", Op::kLog, 1, 1, Type::kNumber, {Type::kNumber}},
    {"MID$", Op::kMid3, 2, 3, Type::kString, {Type::kString, Type::kNumber, Type::kNumber}},
    {"PEEK", Op::kPeek, 1, 1, Type::kNumber, {Type::kNumber}},
    {"RIGHT$", Op::kRight, 2, 2, Type::kString, {Type::kString, Type::kNumber}},
    {"RND", Op::kRndArg, 0, 1, Type::kNumber, {Type::kNumber}},
    {"SGN", Op::kSgn, 1, 1, Type::kNumber, {Type::kNumber}},
    {"SIN", Op::kSin, 1, 1, Type::kNumber, {Type::kNumber}},
    {"SQR", Op::kSqr, 1, 1, Type::kNumber, {Type::kNumber}},
    {"STR$", Op::kStr, 1, 1, Type::kString, {Type::kNumber}},
    {"TAN", Op::kTan, 1, 1, Type::kNumber, {Type::kNumber}},
    {"VAL", Op::kVal, 1, 1, Type::kNumber, {Type::kString}},
};

// Each name must sort strictly after the one before, as the lower_bound lookup needs; this also
// rules out a repeated name.
constexpr bool BuiltinsSorted() {
  for (std::size_t i = 1; i < std::size(kBuiltins); ++i) {
    if (!(std::string_view(kBuiltins[i - 1].name) < std::string_view(kBuiltins[i].name))) return false;
  }
  return true;
}
static_assert(BuiltinsSorted());

// Every name read goes through here: most are variables of one or two
// characters that no function has, so the length is looked at first.
const Builtin* FindBuiltin(const std::string& name) {
  // Builtin names run from three characters (ABS) to six (INKEY$), so other lengths cannot match.
  if (name.size() < 3 || name.size() > 6) return nullptr;
  const std::string_view key(name);
  const auto it = std::lower_bound(std::begin(kBuiltins), std::end(kBuiltins), key,
                                   [](const Builtin& b, std::string_view n) { return std::string_view(b.name) < n; });
  // Only an exact match counts: for INSTRX the search stops at INT, which differs, so nothing is
  // found.
  return it != std::end(kBuiltins) && key == it->name ? &*it : nullptr;
}

const char* TokenText(Tok kind) {
  switch (kind) {
    case Tok::kBase:
      return "BASE";
    case Tok::kComma:
      return ",";
    case Tok::kEqual:
      return "=";
    case Tok::kLParen:
      return "(";
    case Tok::kRParen:
      return ")";
    case Tok::kSub:
      return "SUB";
    case Tok::kTo:
      return "TO";
    case Tok::kThen:
      return "THEN";
    default:
      return "";
  }
}
// A parameter of the function being compiled uses its own slot. Otherwise a new name takes the
// next number slot and its name is recorded, so slot i is named number_names[i].
std::int32_t Compiler::NumberSlot(const std::string& name) {
  if (auto it = parameters_.find(name); it != parameters_.end()) return it->second;
  auto [it, inserted] = number_slots_.try_emplace(name, p_.number_variables);
  if (inserted) {
    ++p_.number_variables;
    p_.number_names.push_back(name);
  }
  return it->second;
}

std::int32_t Compiler::StringSlot(const std::string& name) {
  if (auto it = parameters_.find(name); it != parameters_.end()) return it->second;
  auto [it, inserted] = string_slots_.try_emplace(name, p_.string_variables);
  if (inserted) {
    ++p_.string_variables;
    p_.string_names.push_back(name);
  }
  return it->second;
}

// The array's type comes from its name; a later use with another number of subscripts is a syntax
// error, as A(1) after A(1,2).
std::int32_t Compiler::ArraySlot(const std::string& name, int dimensions) {
  arrays_used_ = true;
  auto [it, inserted] = array_slots_.try_emplace(name, static_cast<std::int32_t>(p_.arrays.size()));
  if (inserted) {
    ArrayInfo info;
    info.name = name;
    info.is_string = IsStringName(name);
    info.dimensions = dimensions;
    p_.arrays.push_back(std::move(info));
  } else if (p_.arrays[static_cast<std::size_t>(it->second)].dimensions != dimensions) {
    Syntax();
  }
  return it->second;
}

// Entry starts at -1 here; Resolve reports kUndefinedFunction for any call to a function whose
// entry is still below 0.
std::int32_t Compiler::FunctionSlot(const std::string& name) {
  auto [it, inserted] = function_slots_.try_emplace(name, static_cast<std::int32_t>(p_.functions.size()));
  if (inserted) {
    FunctionInfo info;
    info.name = name;
    info.is_string = IsStringName(name);
    p_.functions.push_back(std::move(info));
  }
  return it->second;
}

// ---------------------------------------------------------------- expressions
void Compiler::CompileLines(std::vector<NumberedLine>& lines) {
  // A stable sort leaves equal numbers next to each other, so one pass over neighbours finds the
  // first repeated number.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const NumberedLine& a, const NumberedLine& b) { return a.number < b.number; });
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].number == lines[i - 1].number) throw BasicError(ErrorKind::kLineNumberTwice, lines[i].number);
  }
  p_.lines.reserve(lines.size());
  p_.code.reserve(lines.size() * 4 + 16);
  try {
    for (auto& line : lines) {
      line_ = line.number;
      // The line's first pc serves jumps (line_pcs_) and error lines (positions); line_data holds
      // how many data items came before it, for RESTORE n.
      line_pcs_.emplace(line.number, Here());
      p_.line_data.emplace_back(line.number, static_cast<std::int32_t>(p_.data.size()));
      p_.positions.push_back(StatementPosition{Here(), line.number});
      Lexer lexer(line.text, line.body, line.number);
      lexer_ = &lexer;
      Statements(false);
      if (Peek().kind != Tok::kEnd) Syntax();
      lexer_ = nullptr;
      p_.lines.push_back(LineText{line.number, std::move(line.text)});
    }
  } catch (const BasicError& error) {
    // An undefined line target before this line is the first fault.
    for (const Fixup& fixup : fixups_) {
      // RESTORE fixups never fail, so only line targets count. Only those on lines before the one
      // that failed are checked, so the lowest-numbered fault is reported.
      if (!fixup.restore && line_pcs_.find(fixup.target) == line_pcs_.end() && fixup.line < error.line()) {
        throw BasicError(ErrorKind::kUndefinedLine, fixup.line);
      }
    }
    throw;
  }
  // A last position sits at the END instruction with the last line's number, so LineAt past the
  // final statement still finds a line; this is the entry CompileImmediate skips as the program's
  // END.
  p_.positions.push_back(StatementPosition{Here(), p_.lines.empty() ? 0 : p_.lines.back().number});
  Emit(Op::kEnd);
  Resolve();
}

std::int32_t Compiler::CompileImmediate(const std::string& statements) {
  // Rebuilding the name maps from the copy lets typed statements reuse the program's slots, with
  // new names numbered after them.
  for (std::size_t i = 0; i < p_.number_names.size(); ++i) {
    number_slots_.emplace(p_.number_names[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < p_.string_names.size(); ++i) {
    string_slots_.emplace(p_.string_names[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < p_.arrays.size(); ++i)
    array_slots_.emplace(p_.arrays[i].name, static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < p_.functions.size(); ++i) {
    function_slots_.emplace(p_.functions[i].name, static_cast<std::int32_t>(i));
  }
  // Each line's first instruction; the last entry is the program's END.
  for (std::size_t i = 0; i + 1 < p_.positions.size(); ++i) line_pcs_.emplace(p_.positions[i].line, p_.positions[i].pc);
  arrays_used_ = !p_.arrays.empty();
  option_base_seen_ = true;  // OPTION BASE belongs in the program

  line_ = 0;
  const std::int32_t entry = Here();
  p_.positions.push_back(StatementPosition{entry, 0});
  Lexer lexer(statements, 0, 0);
  lexer_ = &lexer;
  Statements(false);
  if (Peek().kind != Tok::kEnd) Syntax();
  lexer_ = nullptr;
  Emit(Op::kEnd);
  Resolve();
  return entry;
}

// Only the first error of one line is wanted: Resolve is never called, so targets, open FORs and
// function calls are not checked here.
ErrorKind Compiler::CheckLine(const NumberedLine& line, std::string& expected) {
  line_ = line.number;
  try {
    Lexer lexer(line.text, line.body, line.number);
    lexer_ = &lexer;
    Statements(false);
    if (Peek().kind != Tok::kEnd) Syntax();
  } catch (const BasicError& error) {
    lexer_ = nullptr;
    expected = expected_;
    return error.kind();
  }
  lexer_ = nullptr;
  return ErrorKind::kNone;
}

void Compiler::Resolve() {
  std::int64_t first_bad = -1;
  ErrorKind kind = ErrorKind::kNone;
  const auto bad = [&](ErrorKind k, std::int64_t line) {
    if (first_bad < 0 || line < first_bad) first_bad = line, kind = k;
  };
  for (const Fixup& fixup : fixups_) {
    if (fixup.restore) {
      // The first datum at or after the line.
      auto it = std::lower_bound(p_.line_data.begin(), p_.line_data.end(), fixup.target,
                                 [](const auto& entry, std::int64_t target) { return entry.first < target; });
      // lower_bound finds the first line at or after the target. Its entry is the index of the
      // first datum from there on, or the count of data when no line follows.
      p_.code[static_cast<std::size_t>(fixup.pc)].a =
          it == p_.line_data.end() ? static_cast<std::int32_t>(p_.data.size()) : it->second;
      continue;
    }
    auto it = line_pcs_.find(fixup.target);
    if (it == line_pcs_.end()) {
      bad(ErrorKind::kUndefinedLine, fixup.line);
      continue;
    }
    if (fixup.table >= 0) {
      p_.on_tables[static_cast<std::size_t>(fixup.table)][static_cast<std::size_t>(fixup.entry)] = it->second;
    } else {
      p_.code[static_cast<std::size_t>(fixup.pc)].t = it->second;
    }
  }
  for (const OpenFor& open : open_fors_) bad(ErrorKind::kForWithoutNext, open.line);
  for (const FunctionUse& use : function_uses_) {
    const FunctionInfo& f = p_.functions[static_cast<std::size_t>(use.function)];
    if (f.entry < 0) {
      bad(ErrorKind::kUndefinedFunction, use.line);
      continue;
    }
    // Calls are checked once all definitions are seen: a wrong argument count is a syntax error,
    // and a wrong type is a mismatch.
    if (use.args.size() != f.params.size()) {
      bad(ErrorKind::kSyntax, use.line);
      continue;
    }
    for (std::size_t i = 0; i < use.args.size(); ++i) {
      if ((use.args[i] == Type::kString) != f.param_is_string[i]) bad(ErrorKind::kTypeMismatch, use.line);
    }
  }
  if (first_bad >= 0) throw BasicError(kind, first_bad);
}
}  // namespace compiling

using compiling::Compiler;

std::shared_ptr<CompiledProgram> CompileImmediate(const CompiledProgram* program, const std::string& statements,
                                                  const RunLimits& limits, std::int32_t& entry) {
  // The program is copied, so the one passed in stays unchanged and the copy carries the typed
  // code after its own.
  auto extended =
      program != nullptr ? std::make_shared<CompiledProgram>(*program) : std::make_shared<CompiledProgram>();
  Compiler compiler(*extended, limits);
  entry = compiler.CompileImmediate(statements);
  return extended;
}

ErrorKind CheckLine(const NumberedLine& line, const RunLimits& limits, std::string& expected) {
  CompiledProgram scratch;
  Compiler compiler(scratch, limits);
  return compiler.CheckLine(line, expected);
}

std::shared_ptr<CompiledProgram> CompileProgram(std::vector<NumberedLine> lines, const RunLimits& limits) {
  auto program = std::make_shared<CompiledProgram>();
  Compiler compiler(*program, limits);
  compiler.CompileLines(lines);
  return program;
}

}  // namespace kalvera::basic

#pragma once
// The compiler's parts shared by its files: the expression and statement
// parsers and the whole-program steps are one class, split by job.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "basic/basic_errors.h"
#include "basic/compiled_program.h"
#include "basic/lexer.h"
#include "basic/source_text.h"

namespace kalvera::basic::compiling {

enum class Type { kNumber, kString };

// Deep nesting is refused before it can exhaust the C++ stack, whatever the
// limits ask for.
inline constexpr int kHardExpressionDepth = 1000;
inline constexpr int kMaxDimensions = 64;
inline constexpr int kMaxArguments = 1024;

struct Builtin {
  const char* name;
  Op op;
  int min_args;
  int max_args;
  Type result;
  Type args[3];
};

// The function of that name, or nullptr.
const Builtin* FindBuiltin(const std::string& name);
inline bool IsStringName(const std::string& name) { return !name.empty() && name.back() == '$'; }
inline bool IsFunctionName(const std::string& name) { return name.size() > 2 && name.compare(0, 2, "FN") == 0; }
// A token's text, for "expected )".
const char* TokenText(Tok kind);

struct Fixup {
  std::int32_t pc;  // the instruction whose t is a line; or, with table >= 0, an ON table entry
  std::int32_t table = -1;
  std::int32_t entry = 0;
  bool restore = false;  // t becomes the first datum at or after the line
  std::int64_t target;
  std::int64_t line;
};

struct FunctionUse {
  std::int32_t function;
  std::vector<Type> args;
  std::int64_t line;
};

struct OpenFor {
  std::int32_t variable;
  std::int32_t pc;  // the kFor instruction
  std::int64_t line;
};

class Compiler {
 public:
  Compiler(CompiledProgram& program, const RunLimits& limits)
      : p_(program), max_depth_(std::min(std::max(limits.expression_depth, 1), kHardExpressionDepth)) {}

  void CompileLines(std::vector<NumberedLine>& lines);
  // Statements typed without a line number, compiled after the program's
  // code (already in p_) with its variables and lines. Returns where they start.
  std::int32_t CompileImmediate(const std::string& statements);
  // One line on its own, as typed: the fault of the line itself (variables
  // and line targets of other lines not looked at), or kNone.
  ErrorKind CheckLine(const NumberedLine& line, std::string& expected);

 private:
  [[noreturn]] void Fail(ErrorKind kind) const { throw BasicError(kind, line_); }
  [[noreturn]] void Syntax() const { Fail(ErrorKind::kSyntax); }

  std::int32_t Emit(Op op, std::int32_t a = 0, std::uint16_t b = 0, double d = 0) {
    p_.code.push_back(Instruction{op, b, a, 0, d});
    return static_cast<std::int32_t>(p_.code.size() - 1);
  }
  std::int32_t Here() const { return static_cast<std::int32_t>(p_.code.size()); }
  // The stack depths the statement being compiled reaches.
  void Numbers(int delta) {
    numbers_ += delta;
    max_numbers_ = std::max(max_numbers_, numbers_);
  }
  void Strings(int delta) {
    strings_ += delta;
    max_strings_ = std::max(max_strings_, strings_);
  }

  const Token& Peek() const { return lexer_->Peek(); }
  bool Accept(Tok kind) {
    if (Peek().kind != kind) return false;
    lexer_->Next();
    return true;
  }
  void Expect(Tok kind) {
    if (Accept(kind)) return;
    expected_ = TokenText(kind);
    Syntax();
  }
  bool AtStatementEnd() const {
    const Tok k = Peek().kind;
    return k == Tok::kEnd || k == Tok::kColon || k == Tok::kElse || k == Tok::kApostrophe;
  }

  std::int32_t NumberSlot(const std::string& name);
  std::int32_t StringSlot(const std::string& name);
  std::int32_t ArraySlot(const std::string& name, int dimensions);
  std::int32_t FunctionSlot(const std::string& name);

  // Expressions.
  Type Expression();
  Type Or();
  Type And();
  Type Not();
  Type Relation();
  Type Additive();
  Type Modulo();
  Type IntegerDivision();
  Type Multiplicative();
  Type Unary();
  Type Power();
  Type Primary();
  Type NameReference(const std::string& name);
  void NumberExpression() {
    if (Expression() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
  }
  void StringExpression() {
    if (Expression() != Type::kString) Fail(ErrorKind::kTypeMismatch);
  }
  void EnterExpression() {
    if (++depth_ > max_depth_) Fail(ErrorKind::kExpressionTooDeep);
  }
  // Emits a numeric binary operation; folds a constant or variable right
  // operand into the instruction.
  void Binary(Op op, std::int32_t right_start);
  int Subscripts();

  // Statements.
  void Statements(bool in_if);
  void Statement(bool in_if);
  void Assignment(const std::string& name);
  // A variable or array element to be written: emits its subscripts and
  // returns the store to emit after the value.
  struct Target {
    Op store;
    std::int32_t slot;
    std::uint16_t subscripts;
    Type type;
  };
  Target TargetReference();
  void Store(const Target& target);
  void Print();
  void Input();
  void Read();
  void Data();
  void If();
  void LineTarget(std::int32_t pc);
  std::int64_t LineNumber();
  void On();
  void For();
  void Next();
  void Dim();
  void Def();
  void Sound();

  void Resolve();

  CompiledProgram& p_;
  int max_depth_;
  Lexer* lexer_ = nullptr;
  std::int64_t line_ = 0;
  int depth_ = 0;
  int numbers_ = 0, max_numbers_ = 0, strings_ = 0, max_strings_ = 0;
  std::unordered_map<std::string, std::int32_t> number_slots_, string_slots_, array_slots_, function_slots_;
  // DEF's parameters while its body is compiled: name -> slot.
  std::unordered_map<std::string, std::int32_t> parameters_;
  std::vector<Fixup> fixups_;
  std::vector<FunctionUse> function_uses_;
  std::vector<OpenFor> open_fors_;
  std::vector<std::int32_t> for_instructions_;
  std::unordered_map<std::int64_t, std::int32_t> line_pcs_;
  bool arrays_used_ = false;
  bool option_base_seen_ = false;
  std::string expected_;  // what the parser wanted where it failed, when it knows
};

}  // namespace kalvera::basic::compiling

#include "basic/compiler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "basic/basic_errors.h"
#include "basic/lexer.h"
#include "basic/number_format.h"

namespace kalvera::basic {

std::int64_t CompiledProgram::LineAt(std::int32_t pc) const {
  auto it = std::upper_bound(positions.begin(), positions.end(), pc,
                             [](std::int32_t value, const StatementPosition& p) { return value < p.pc; });
  if (it == positions.begin()) return 0;
  return std::prev(it)->line;
}

namespace {

enum class Type { kNumber, kString };

// Deep nesting is refused before it can exhaust the C++ stack, whatever the
// limits ask for.
constexpr int kHardExpressionDepth = 1000;
constexpr int kMaxDimensions = 64;
constexpr int kMaxArguments = 1024;

struct Builtin {
  const char* name;
  Op op;
  int min_args;
  int max_args;
  Type result;
  Type args[3];
};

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
  if (name.size() < 3 || name.size() > 6) return nullptr;
  const std::string_view key(name);
  const auto it = std::lower_bound(std::begin(kBuiltins), std::end(kBuiltins), key,
                                   [](const Builtin& b, std::string_view n) { return std::string_view(b.name) < n; });
  return it != std::end(kBuiltins) && key == it->name ? &*it : nullptr;
}

bool IsStringName(const std::string& name) { return !name.empty() && name.back() == '$'; }
bool IsFunctionName(const std::string& name) { return name.size() > 2 && name.compare(0, 2, "FN") == 0; }

// A token's text, for "expected )".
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

Type Compiler::Expression() {
  EnterExpression();
  const Type type = Or();
  --depth_;
  return type;
}

Type Compiler::Or() {
  Type type = And();
  while (Peek().kind == Tok::kOr) {
    lexer_->Next();
    const std::int32_t start = Here();
    if (type != Type::kNumber || And() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    Binary(Op::kOr, start);
  }
  return type;
}

Type Compiler::And() {
  Type type = Not();
  while (Peek().kind == Tok::kAnd) {
    lexer_->Next();
    const std::int32_t start = Here();
    if (type != Type::kNumber || Not() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    Binary(Op::kAnd, start);
  }
  return type;
}

Type Compiler::Not() {
  if (Peek().kind == Tok::kNot) {
    lexer_->Next();
    EnterExpression();
    if (Not() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    --depth_;
    Emit(Op::kNot);
    return Type::kNumber;
  }
  return Relation();
}

Type Compiler::Relation() {
  Type type = Additive();
  for (;;) {
    Op op;
    Op string_op;
    switch (Peek().kind) {
      case Tok::kEqual:
        op = Op::kEq, string_op = Op::kSEq;
        break;
      case Tok::kNotEqual:
        op = Op::kNe, string_op = Op::kSNe;
        break;
      case Tok::kLess:
        op = Op::kLt, string_op = Op::kSLt;
        break;
      case Tok::kGreater:
        op = Op::kGt, string_op = Op::kSGt;
        break;
      case Tok::kLessEqual:
        op = Op::kLe, string_op = Op::kSLe;
        break;
      case Tok::kGreaterEqual:
        op = Op::kGe, string_op = Op::kSGe;
        break;
      default:
        return type;
    }
    lexer_->Next();
    const std::int32_t start = Here();
    const Type right = Additive();
    if (right != type) Fail(ErrorKind::kTypeMismatch);
    if (type == Type::kString) {
      Emit(string_op);
      Strings(-2);
      Numbers(1);
    } else {
      Binary(op, start);
    }
    type = Type::kNumber;
  }
}

Type Compiler::Additive() {
  Type type = Modulo();
  for (;;) {
    const Tok k = Peek().kind;
    if (k != Tok::kPlus && k != Tok::kMinus) return type;
    lexer_->Next();
    const std::int32_t start = Here();
    const Type right = Modulo();
    if (right != type) Fail(ErrorKind::kTypeMismatch);
    if (type == Type::kString) {
      if (k == Tok::kMinus) Fail(ErrorKind::kTypeMismatch);
      Emit(Op::kConcat);
      Strings(-1);
    } else {
      Binary(k == Tok::kPlus ? Op::kAdd : Op::kSub, start);
    }
  }
}

Type Compiler::Modulo() {
  Type type = IntegerDivision();
  while (Peek().kind == Tok::kMod) {
    lexer_->Next();
    const std::int32_t start = Here();
    if (type != Type::kNumber || IntegerDivision() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    Binary(Op::kMod, start);
  }
  return type;
}

Type Compiler::IntegerDivision() {
  Type type = Multiplicative();
  while (Peek().kind == Tok::kBackslash) {
    lexer_->Next();
    const std::int32_t start = Here();
    if (type != Type::kNumber || Multiplicative() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    Binary(Op::kIDiv, start);
  }
  return type;
}

Type Compiler::Multiplicative() {
  Type type = Unary();
  for (;;) {
    const Tok k = Peek().kind;
    if (k != Tok::kStar && k != Tok::kSlash) return type;
    lexer_->Next();
    const std::int32_t start = Here();
    if (type != Type::kNumber || Unary() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    Binary(k == Tok::kStar ? Op::kMul : Op::kDiv, start);
  }
}

Type Compiler::Unary() {
  const Tok k = Peek().kind;
  if (k == Tok::kMinus || k == Tok::kPlus) {
    lexer_->Next();
    EnterExpression();
    const std::int32_t start = Here();
    if (Unary() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    --depth_;
    if (k == Tok::kMinus) {
      if (Here() == start + 1 && p_.code.back().op == Op::kPushC) {
        p_.code.back().d = -p_.code.back().d;
      } else {
        Emit(Op::kNeg);
      }
    }
    return Type::kNumber;
  }
  return Power();
}

Type Compiler::Power() {
  Type type = Primary();
  while (Peek().kind == Tok::kCaret) {
    lexer_->Next();
    if (type != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    const std::int32_t start = Here();
    // 2^-1 as most BASICs take it.
    bool negate = false;
    if (Peek().kind == Tok::kMinus || Peek().kind == Tok::kPlus) negate = lexer_->Next().kind == Tok::kMinus;
    if (Primary() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    if (negate) Emit(Op::kNeg);
    Binary(Op::kPow, start);
  }
  return type;
}

void Compiler::Binary(Op op, std::int32_t right_start) {
  // A right operand of one push becomes part of the operation.
  if (Here() == right_start + 1) {
    const Instruction last = p_.code.back();
    const int index = static_cast<int>(op) - static_cast<int>(Op::kAdd);
    const bool foldable = op == Op::kAdd || op == Op::kSub || op == Op::kMul || op == Op::kDiv || op == Op::kEq ||
                          op == Op::kNe || op == Op::kLt || op == Op::kGt || op == Op::kLe || op == Op::kGe;
    if (foldable && (last.op == Op::kPushC || last.op == Op::kPushV)) {
      // kAdd..kDiv map to kAddC..kDivC; kEq..kGe to kEqC..kGeC (the five of
      // kPow..kOr have no such forms).
      const int folded_index = index < 4 ? index : index - 5;
      const int base = static_cast<int>(last.op == Op::kPushC ? Op::kAddC : Op::kAddV);
      p_.code.back().op = static_cast<Op>(base + folded_index);
      Numbers(-1);
      return;
    }
  }
  Emit(op);
  Numbers(-1);
}

int Compiler::Subscripts() {
  // After "(": expressions up to ")".
  int count = 0;
  do {
    NumberExpression();
    if (++count > kMaxDimensions) Syntax();
  } while (Accept(Tok::kComma));
  Expect(Tok::kRParen);
  return count;
}

Type Compiler::Primary() {
  Token token = lexer_->Next();
  switch (token.kind) {
    case Tok::kNumber:
      Emit(token.overflow ? Op::kPushOverflowC : Op::kPushC, 0, 0, token.number);
      Numbers(1);
      return Type::kNumber;
    case Tok::kString: {
      p_.strings.push_back(std::move(token.text));
      Emit(Op::kPushSC, static_cast<std::int32_t>(p_.strings.size() - 1));
      Strings(1);
      return Type::kString;
    }
    case Tok::kLParen: {
      const Type type = Expression();
      Expect(Tok::kRParen);
      return type;
    }
    case Tok::kName:
      return NameReference(token.text);
    default:
      Syntax();
  }
}

Type Compiler::NameReference(const std::string& name) {
  if (const Builtin* builtin = FindBuiltin(name)) {
    std::vector<Type> args;
    if (Accept(Tok::kLParen)) {
      if (builtin->max_args == 0) Syntax();
      do {
        EnterExpression();
        args.push_back(Expression());
        --depth_;
        if (args.size() > 3) Syntax();
      } while (Accept(Tok::kComma));
      Expect(Tok::kRParen);
    }
    const int n = static_cast<int>(args.size());
    if (n < builtin->min_args || n > builtin->max_args) Syntax();
    Op op = builtin->op;
    // INSTR's start is optional and comes first.
    if (op == Op::kInstr3) {
      const bool with_start = n == 3;
      const Type expected[3] = {Type::kNumber, Type::kString, Type::kString};
      for (int i = 0; i < n; ++i) {
        if (args[static_cast<std::size_t>(i)] != expected[with_start ? i : i + 1]) Fail(ErrorKind::kTypeMismatch);
      }
      if (!with_start) op = Op::kInstr2;
    } else {
      for (int i = 0; i < n; ++i) {
        if (args[static_cast<std::size_t>(i)] != builtin->args[i]) Fail(ErrorKind::kTypeMismatch);
      }
      if (op == Op::kMid3 && n == 2) op = Op::kMid2;
      if (op == Op::kRndArg && n == 0) op = Op::kRnd;
    }
    for (Type t : args) t == Type::kNumber ? Numbers(-1) : Strings(-1);
    builtin->result == Type::kNumber ? Numbers(1) : Strings(1);
    Emit(op);
    return builtin->result;
  }
  if (IsFunctionName(name)) {
    FunctionUse use;
    use.function = FunctionSlot(name);
    use.line = line_;
    if (Accept(Tok::kLParen)) {
      do {
        EnterExpression();
        use.args.push_back(Expression());
        --depth_;
        if (use.args.size() > kMaxArguments) Syntax();
      } while (Accept(Tok::kComma));
      Expect(Tok::kRParen);
    }
    for (Type t : use.args) t == Type::kNumber ? Numbers(-1) : Strings(-1);
    const bool is_string = IsStringName(name);
    is_string ? Strings(1) : Numbers(1);
    Emit(Op::kCallFn, use.function);
    function_uses_.push_back(std::move(use));
    return is_string ? Type::kString : Type::kNumber;
  }
  const bool is_string = IsStringName(name);
  if (Accept(Tok::kLParen)) {
    const int n = Subscripts();
    const std::int32_t slot = ArraySlot(name, n);
    Numbers(-n);
    if (is_string) {
      Emit(Op::kSALoad, slot, static_cast<std::uint16_t>(n));
      Strings(1);
    } else {
      Emit(n == 1 ? Op::kALoad1 : Op::kALoad, slot, static_cast<std::uint16_t>(n));
      Numbers(1);
    }
  } else if (is_string) {
    Emit(Op::kPushSV, StringSlot(name));
    Strings(1);
  } else {
    Emit(Op::kPushV, NumberSlot(name));
    Numbers(1);
  }
  return is_string ? Type::kString : Type::kNumber;
}

// ---------------------------------------------------------------- statements

void Compiler::CompileLines(std::vector<NumberedLine>& lines) {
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
      if (!fixup.restore && line_pcs_.find(fixup.target) == line_pcs_.end() && fixup.line < error.line()) {
        throw BasicError(ErrorKind::kUndefinedLine, fixup.line);
      }
    }
    throw;
  }
  p_.positions.push_back(StatementPosition{Here(), p_.lines.empty() ? 0 : p_.lines.back().number});
  Emit(Op::kEnd);
  Resolve();
}

std::int32_t Compiler::CompileImmediate(const std::string& statements) {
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

void Compiler::Statements(bool in_if) {
  for (;;) {
    numbers_ = strings_ = 0;
    Statement(in_if);
    p_.number_stack = std::max(p_.number_stack, max_numbers_);
    p_.string_stack = std::max(p_.string_stack, max_strings_);
    const Tok k = Peek().kind;
    if (k == Tok::kColon) {
      lexer_->Next();
      continue;
    }
    if (k == Tok::kApostrophe) {
      lexer_->Restart(lexer_->line().size());
      return;
    }
    if (k == Tok::kEnd || (in_if && k == Tok::kElse)) return;
    Syntax();
  }
}

void Compiler::Statement(bool in_if) {
  const Token token = lexer_->Next();
  switch (token.kind) {
    case Tok::kEnd:
    case Tok::kColon:
      // An empty statement ("10 :" or "A=1::B=2").
      lexer_->Restart(token.begin);
      return;
    case Tok::kApostrophe:
    case Tok::kRem:
      lexer_->Restart(lexer_->line().size());
      return;
    case Tok::kLet: {
      const Token name = lexer_->Next();
      if (name.kind != Tok::kName) Syntax();
      Assignment(name.text);
      return;
    }
    case Tok::kName:
      Assignment(token.text);
      return;
    case Tok::kPrint:
    case Tok::kQuestion:
      Print();
      return;
    case Tok::kInput:
      Input();
      return;
    case Tok::kRead:
      Read();
      return;
    case Tok::kData:
      Data();
      return;
    case Tok::kRestore: {
      const std::int32_t pc = Emit(Op::kRestore, 0);
      if (Peek().kind == Tok::kNumber) {
        fixups_.push_back(Fixup{pc, -1, 0, true, LineNumber(), line_});
      }
      return;
    }
    case Tok::kIf:
      If();
      return;
    case Tok::kGoto:
      LineTarget(Emit(Op::kJump));
      return;
    case Tok::kGo:
      if (Accept(Tok::kTo)) {
        LineTarget(Emit(Op::kJump));
      } else if (Accept(Tok::kSub)) {
        LineTarget(Emit(Op::kGosub));
      } else {
        Syntax();
      }
      return;
    case Tok::kGosub:
      LineTarget(Emit(Op::kGosub));
      return;
    case Tok::kReturn:
      Emit(Op::kReturn);
      return;
    case Tok::kOn:
      On();
      return;
    case Tok::kFor:
      For();
      return;
    case Tok::kNext:
      Next();
      return;
    case Tok::kDim:
      Dim();
      return;
    case Tok::kOption: {
      Expect(Tok::kBase);
      const Token base = lexer_->Next();
      if (base.kind != Tok::kNumber || (base.text != "0" && base.text != "1")) Syntax();
      if (option_base_seen_ || arrays_used_) Syntax();
      option_base_seen_ = true;
      p_.option_base = base.text == "1" ? 1 : 0;
      return;
    }
    case Tok::kDef:
      Def();
      return;
    case Tok::kRandomize:
      Emit(Op::kRandomize);
      return;
    case Tok::kStop:
      Emit(Op::kStop);
      return;
    case Tok::kEndKw:
      Emit(Op::kEnd);
      return;
    case Tok::kCls:
      Emit(Op::kCls);
      return;
    case Tok::kBeep:
      Emit(Op::kBeep);
      return;
    case Tok::kClick:
      NumberExpression();
      Emit(Op::kClick);
      return;
    case Tok::kSound:
      Sound();
      return;
    case Tok::kElse:
      if (in_if) {
        lexer_->Restart(token.begin);
        return;
      }
      Syntax();
    default:
      Syntax();
  }
}

void Compiler::Assignment(const std::string& name) {
  if (FindBuiltin(name) || IsFunctionName(name) || name == "TAB") Syntax();
  const bool is_string = IsStringName(name);
  if (Accept(Tok::kLParen)) {
    const int n = Subscripts();
    const std::int32_t slot = ArraySlot(name, n);
    Expect(Tok::kEqual);
    if (is_string) {
      StringExpression();
      Emit(Op::kSAStore, slot, static_cast<std::uint16_t>(n));
    } else {
      NumberExpression();
      Emit(n == 1 ? Op::kAStore1 : Op::kAStore, slot, static_cast<std::uint16_t>(n));
    }
    return;
  }
  Expect(Tok::kEqual);
  if (is_string) {
    StringExpression();
    Emit(Op::kStoreSV, StringSlot(name));
    return;
  }
  const std::int32_t start = Here();
  NumberExpression();
  const std::int32_t slot = NumberSlot(name);
  if (Here() == start + 1 && p_.code.back().op == Op::kPushC) {
    p_.code.back().op = Op::kSetVC;
    p_.code.back().a = slot;
    return;
  }
  Emit(Op::kStoreV, slot);
}

Compiler::Target Compiler::TargetReference() {
  const Token name = lexer_->Next();
  if (name.kind != Tok::kName || FindBuiltin(name.text) || IsFunctionName(name.text)) Syntax();
  const bool is_string = IsStringName(name.text);
  Target target{};
  target.type = is_string ? Type::kString : Type::kNumber;
  if (Accept(Tok::kLParen)) {
    const int n = Subscripts();
    target.slot = ArraySlot(name.text, n);
    target.subscripts = static_cast<std::uint16_t>(n);
    target.store = is_string ? Op::kSAStore : (n == 1 ? Op::kAStore1 : Op::kAStore);
  } else {
    target.slot = is_string ? StringSlot(name.text) : NumberSlot(name.text);
    target.store = is_string ? Op::kStoreSV : Op::kStoreV;
  }
  return target;
}

void Compiler::Store(const Target& target) { Emit(target.store, target.slot, target.subscripts); }

void Compiler::Print() {
  std::uint16_t separator = 0;
  while (!AtStatementEnd()) {
    const Tok k = Peek().kind;
    if (k == Tok::kComma) {
      lexer_->Next();
      if (AtStatementEnd()) {
        separator = 2;
        break;
      }
      Emit(Op::kPrintComma);
      continue;
    }
    if (k == Tok::kSemicolon) {
      lexer_->Next();
      if (AtStatementEnd()) {
        separator = 1;
        break;
      }
      continue;
    }
    if (k == Tok::kName && Peek().text == "TAB") {
      lexer_->Next();
      Expect(Tok::kLParen);
      NumberExpression();
      Expect(Tok::kRParen);
      Emit(Op::kPrintTab);
      Numbers(-1);
      continue;
    }
    if (Expression() == Type::kNumber) {
      Emit(Op::kPrintN);
      Numbers(-1);
    } else {
      Emit(Op::kPrintS);
      Strings(-1);
    }
  }
  Emit(Op::kPrintEnd, 0, separator);
}

void Compiler::Input() {
  std::int32_t prompt = -1;
  if (Peek().kind == Tok::kString) {
    p_.strings.push_back(lexer_->Next().text);
    prompt = static_cast<std::int32_t>(p_.strings.size() - 1);
    if (!Accept(Tok::kSemicolon)) Expect(Tok::kComma);
  }
  const std::int32_t pc = Emit(Op::kInputLine, prompt);
  std::string types;
  do {
    const Target target = TargetReference();
    types += target.type == Type::kString ? 'S' : 'N';
    Emit(target.type == Type::kString ? Op::kInputS : Op::kInputN);
    target.type == Type::kString ? Strings(1) : Numbers(1);
    Store(target);
  } while (Accept(Tok::kComma));
  p_.strings.push_back(types);
  p_.code[static_cast<std::size_t>(pc)].t = static_cast<std::int32_t>(p_.strings.size() - 1);
}

void Compiler::Read() {
  do {
    const Target target = TargetReference();
    Emit(target.type == Type::kString ? Op::kReadS : Op::kReadN);
    target.type == Type::kString ? Strings(1) : Numbers(1);
    Store(target);
  } while (Accept(Tok::kComma));
}

void Compiler::Data() {
  // The items are read raw: quoted strings, or text up to "," or ":".
  const std::string& text = lexer_->line();
  std::size_t i = lexer_->CurrentBegin();
  for (;;) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    Datum datum;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) Syntax();
      datum.text = text.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    } else {
      std::size_t end = i;
      while (end < text.size() && text[end] != ',' && text[end] != ':') ++end;
      std::size_t last = end;
      while (last > i && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
      datum.text = text.substr(i, last - i);
      datum.is_number = ParseNumber(datum.text, datum.number, datum.overflow);
      i = end;
    }
    p_.data.push_back(std::move(datum));
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    break;
  }
  if (i < text.size() && text[i] != ':') Syntax();
  lexer_->Restart(i);
}

std::int64_t Compiler::LineNumber() {
  const Token token = lexer_->Next();
  if (token.kind != Tok::kNumber) Syntax();
  for (char c : token.text) {
    if (c < '0' || c > '9') Syntax();
  }
  if (token.text.size() > 9 || token.number < 1) Fail(ErrorKind::kUndefinedLine);
  return static_cast<std::int64_t>(token.number);
}

void Compiler::LineTarget(std::int32_t pc) { fixups_.push_back(Fixup{pc, -1, 0, false, LineNumber(), line_}); }

void Compiler::If() {
  // IF inside IF recurses; its nesting counts as the expressions' does.
  EnterExpression();
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  NumberExpression();
  Numbers(-1);
  const bool then = Accept(Tok::kThen);
  if (!then && Peek().kind != Tok::kGoto) {
    expected_ = "THEN";
    Syntax();
  }
  if (!then || Peek().kind == Tok::kNumber) {
    // IF c THEN 100 / IF c GOTO 100.
    if (!then) lexer_->Next();
    const std::int32_t jump = Emit(Op::kJumpTrue);
    LineTarget(jump);
    if (Accept(Tok::kElse)) {
      if (Peek().kind == Tok::kNumber) {
        LineTarget(Emit(Op::kJump));
      } else {
        Statements(true);
      }
    } else if (Accept(Tok::kColon)) {
      // What follows on the line is never run: a true condition jumps, a
      // false one skips the rest of the line.
      const std::int32_t skip = Emit(Op::kJump);
      Statements(true);
      p_.code[static_cast<std::size_t>(skip)].t = Here();
    }
    return;
  }
  const std::int32_t to_else = Emit(Op::kJumpFalse);
  Statements(true);
  if (Accept(Tok::kElse)) {
    const std::int32_t to_end = Emit(Op::kJump);
    p_.code[static_cast<std::size_t>(to_else)].t = Here();
    if (Peek().kind == Tok::kNumber) {
      LineTarget(Emit(Op::kJump));
    } else {
      Statements(true);
    }
    p_.code[static_cast<std::size_t>(to_end)].t = Here();
  } else {
    p_.code[static_cast<std::size_t>(to_else)].t = Here();
  }
}

void Compiler::On() {
  NumberExpression();
  Numbers(-1);
  Op op;
  if (Accept(Tok::kGoto)) {
    op = Op::kOnGoto;
  } else if (Accept(Tok::kGosub)) {
    op = Op::kOnGosub;
  } else if (Accept(Tok::kGo)) {
    if (Accept(Tok::kTo)) {
      op = Op::kOnGoto;
    } else {
      Expect(Tok::kSub);
      op = Op::kOnGosub;
    }
  } else {
    Syntax();
  }
  const auto table = static_cast<std::int32_t>(p_.on_tables.size());
  p_.on_tables.emplace_back();
  Emit(op, table);
  std::int32_t entry = 0;
  do {
    p_.on_tables.back().push_back(0);
    fixups_.push_back(Fixup{0, table, entry++, false, LineNumber(), line_});
  } while (Accept(Tok::kComma));
}

void Compiler::For() {
  const Token name = lexer_->Next();
  if (name.kind != Tok::kName || IsStringName(name.text) || FindBuiltin(name.text) || IsFunctionName(name.text)) {
    Syntax();
  }
  const std::int32_t slot = NumberSlot(name.text);
  Expect(Tok::kEqual);
  NumberExpression();
  Expect(Tok::kTo);
  NumberExpression();
  if (Accept(Tok::kStep)) {
    NumberExpression();
  } else {
    Emit(Op::kPushC, 0, 0, 1.0);
    Numbers(1);
  }
  Numbers(-3);
  const std::int32_t pc = Emit(Op::kFor, slot);
  open_fors_.push_back(OpenFor{slot, pc, line_});
}

void Compiler::Next() {
  const auto close = [&](std::int32_t slot) {
    const std::int32_t pc = Emit(Op::kNext, slot);
    // The loop a NEXT closes is the innermost one open with its variable;
    // a loop that runs no pass goes on after it, and so do the loops inside
    // it that this NEXT leaves without a NEXT of their own.
    for (auto it = open_fors_.rbegin(); it != open_fors_.rend(); ++it) {
      if (slot < 0 || it->variable == slot) {
        const auto closed = std::next(it).base();
        for (auto inner = closed; inner != open_fors_.end(); ++inner) {
          p_.code[static_cast<std::size_t>(inner->pc)].t = pc + 1;
        }
        open_fors_.erase(closed, open_fors_.end());
        break;
      }
    }
  };
  if (AtStatementEnd()) {
    close(-1);
    return;
  }
  do {
    const Token name = lexer_->Next();
    if (name.kind != Tok::kName || IsStringName(name.text)) Syntax();
    close(NumberSlot(name.text));
  } while (Accept(Tok::kComma));
}

void Compiler::Dim() {
  do {
    const Token name = lexer_->Next();
    if (name.kind != Tok::kName || FindBuiltin(name.text) || IsFunctionName(name.text)) Syntax();
    Expect(Tok::kLParen);
    // Bounds of constants are applied before the run, as the standard has
    // DIM; others when the DIM runs.
    const std::int32_t start = Here();
    const int n = Subscripts();
    bool constant = true;
    std::vector<std::int64_t> bounds;
    for (std::int32_t pc = start; pc < Here(); ++pc) {
      const Instruction& in = p_.code[static_cast<std::size_t>(pc)];
      if (in.op != Op::kPushC) {
        constant = false;
        break;
      }
      const double rounded = std::floor(in.d + 0.5);
      bounds.push_back(rounded < -1     ? -1
                       : rounded > 4e18 ? static_cast<std::int64_t>(4e18)
                                        : static_cast<std::int64_t>(rounded));
    }
    const bool known = array_slots_.count(name.text) != 0;
    const std::int32_t slot = ArraySlot(name.text, n);
    ArrayInfo& info = p_.arrays[static_cast<std::size_t>(slot)];
    if (known && info.dim_line != 0) Fail(ErrorKind::kArrayDimensionedTwice);
    info.dim_line = line_;
    if (constant) {
      // Used before its DIM runs, the array has these bounds already.
      p_.code.resize(static_cast<std::size_t>(start));
      info.static_bounds = std::move(bounds);
      Emit(Op::kDimStatic, slot);
    } else {
      Emit(Op::kDim, slot, static_cast<std::uint16_t>(n));
    }
    Numbers(-n);
  } while (Accept(Tok::kComma));
}

void Compiler::Def() {
  const Token name = lexer_->Next();
  if (name.kind != Tok::kName || !IsFunctionName(name.text)) Syntax();
  const std::int32_t slot = FunctionSlot(name.text);
  FunctionInfo& f = p_.functions[static_cast<std::size_t>(slot)];
  if (f.entry >= 0) Syntax();
  f.line = line_;
  std::vector<std::pair<std::string, bool>> params;
  if (Accept(Tok::kLParen)) {
    do {
      const Token param = lexer_->Next();
      if (param.kind != Tok::kName || FindBuiltin(param.text) || IsFunctionName(param.text)) Syntax();
      for (const auto& [other, unused] : params) {
        if (other == param.text) Syntax();
      }
      params.emplace_back(param.text, IsStringName(param.text));
      if (params.size() > kMaxArguments) Syntax();
    } while (Accept(Tok::kComma));
    Expect(Tok::kRParen);
  }
  Expect(Tok::kEqual);
  // The parameters get slots of their own, saved and restored around a call.
  std::vector<std::int32_t> slots;
  std::vector<bool> is_string;
  for (const auto& [param, string] : params) {
    const std::string hidden = name.text + "(" + param;
    slots.push_back(string ? StringSlot(hidden) : NumberSlot(hidden));
    is_string.push_back(string);
  }
  const std::int32_t skip = Emit(Op::kJump);
  const std::int32_t entry = Here();
  for (std::size_t i = 0; i < params.size(); ++i) parameters_[params[i].first] = slots[i];
  const int saved_numbers = numbers_, saved_max_numbers = max_numbers_;
  const int saved_strings = strings_, saved_max_strings = max_strings_;
  numbers_ = max_numbers_ = strings_ = max_strings_ = 0;
  const Type type = Expression();
  parameters_.clear();
  if ((type == Type::kString) != IsStringName(name.text)) Fail(ErrorKind::kTypeMismatch);
  FunctionInfo& g = p_.functions[static_cast<std::size_t>(slot)];
  g.number_stack = max_numbers_;
  g.string_stack = max_strings_;
  numbers_ = saved_numbers, max_numbers_ = saved_max_numbers;
  strings_ = saved_strings, max_strings_ = saved_max_strings;
  Emit(Op::kReturnFn, slot);
  p_.code[static_cast<std::size_t>(skip)].t = Here();
  g.entry = entry;
  g.params = std::move(slots);
  g.param_is_string = std::move(is_string);
}

void Compiler::Sound() {
  int count = 0;
  do {
    NumberExpression();
    if (++count > kMaxArguments) Syntax();
  } while (Accept(Tok::kComma));
  if (count < 3) Syntax();
  Emit(Op::kSound, 0, static_cast<std::uint16_t>(count - 2));
  Numbers(-count);
}

}  // namespace

std::shared_ptr<CompiledProgram> CompileImmediate(const CompiledProgram* program, const std::string& statements,
                                                  const RunLimits& limits, std::int32_t& entry) {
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

// The compiler's expressions: precedence climbing with constants and
// variables folded into the instruction that uses them.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "basic/basic_errors.h"
#include "basic/compiler_parts.h"
#include "basic/number_format.h"

namespace kalvera::basic::compiling {

// Compiles expressions by recursive descent, one method per precedence level from OR (loosest)
// through AND, NOT, comparisons, + and -, MOD, \, * and /, unary signs and ^ down to Primary. Each
// method returns the Type its code leaves on the stack, failing with a type mismatch when operands
// disagree, and mirrors every push and pop in Numbers or Strings. Binary folds a right operand
// that is a single constant or variable push into the operation, and Unary folds a minus into a
// constant. Parentheses, NOT, signs and arguments count against depth_.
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
    // Binary compares this with Here() to tell whether the right operand became one push.
    const std::int32_t start = Here();
    // The left type is checked first, so A$ OR B fails before B is parsed.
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

// NOT binds looser than comparisons: NOT A=B negates A=B.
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

// Comparisons chain left to right and yield a number, so A<B<C compares the result of A<B with C;
// string compares pop two strings and push one number.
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

// String + concatenates; string - is a type mismatch.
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

// MOD binds looser than \, which binds looser than * and /: 7 MOD 5\2 is 7 MOD (5\2).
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

// A sign binds looser than ^: -2^2 compiles to PushC 2, PushC 2, Pow, Neg, giving -4. Unary plus
// emits nothing.
Type Compiler::Unary() {
  const Tok k = Peek().kind;
  if (k == Tok::kMinus || k == Tok::kPlus) {
    lexer_->Next();
    EnterExpression();
    const std::int32_t start = Here();
    if (Unary() != Type::kNumber) Fail(ErrorKind::kTypeMismatch);
    --depth_;
    if (k == Tok::kMinus) {
      // Only an operand of one constant push: -5 becomes PushC -5, which Binary and Assignment can
      // still fold.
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

// Left to right: 2^3^2 is (2^3)^2 = 64; the exponent is a Primary with at most one sign.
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
    // For A+1, PushV A, PushC 1 becomes PushV A, AddC 1; the rewritten instruction keeps the
    // constant in d or the slot in a.
    const Instruction last = p_.code.back();
    const int index = static_cast<int>(op) - static_cast<int>(Op::kAdd);
    const bool foldable = op == Op::kAdd || op == Op::kSub || op == Op::kMul || op == Op::kDiv || op == Op::kEq ||
                          op == Op::kNe || op == Op::kLt || op == Op::kGt || op == Op::kLe || op == Op::kGe;
    if (foldable && (last.op == Op::kPushC || last.op == Op::kPushV)) {
      // kAdd..kDiv map to kAddC..kDivC; kEq..kGe to kEqC..kGeC (the five of
      // kPow..kOr have no such forms).
      const int folded_index = index < 4 ? index : index - 5;
      // Both families share one layout: kEq, index 9 after four arithmetic ops and five others,
      // gets folded index 4, and kAddC + 4 is kEqC.
      const int base = static_cast<int>(last.op == Op::kPushC ? Op::kAddC : Op::kAddV);
      p_.code.back().op = static_cast<Op>(base + folded_index);
      Numbers(-1);
      return;
    }
  }
  Emit(op);
  Numbers(-1);
}

// More than kMaxDimensions (64) subscripts is a syntax error; callers take the returned count off
// the number depth.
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
      // An overflowing literal gets kPushOverflowC, which also keeps it out of the kPushC folds.
      Emit(token.overflow ? Op::kPushOverflowC : Op::kPushC, 0, 0, token.number);
      Numbers(1);
      return Type::kNumber;
    case Tok::kString: {
      p_.strings.push_back(std::move(token.text));
      // The instruction holds the literal's index in p_.strings.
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
  // Builtins take up to three arguments; an argument list where max_args is 0, or a count outside
  // min_args..max_args, is a syntax error.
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
    // Arguments are popped before the result is pushed, so the result adds nothing to the peak.
    for (Type t : args) t == Type::kNumber ? Numbers(-1) : Strings(-1);
    builtin->result == Type::kNumber ? Numbers(1) : Strings(1);
    Emit(op);
    return builtin->result;
  }
  // FN calls are not matched to a DEF here, which may come on a later line; the argument types and
  // line go to function_uses_.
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
  // One subscript uses kALoad1; the count goes in b and comes off the number depth.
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
}  // namespace kalvera::basic::compiling

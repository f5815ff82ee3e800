// The compiler's statements, one function a statement.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "basic/basic_errors.h"
#include "basic/compiler_parts.h"
#include "basic/number_format.h"

namespace kalvera::basic::compiling {

// Compiles the statements of one line: Statements runs them one after another across ':' and
// Statement dispatches on the first token to one method per statement. Jumps to numbered lines
// (GOTO, GOSUB, IF targets, ON tables, RESTORE) become Fixups holding the target and the current
// line, while jumps inside the compiled code (IF branches, the skip over a DEF body, the exit of a
// FOR that runs no pass) are patched here once their pc is known. FOR and NEXT pair up at compile
// time through open_fors_.
void Compiler::Statements(bool in_if) {
  for (;;) {
    // Only the current depths restart; the peaks carry over, and after each statement they raise
    // p_.number_stack and p_.string_stack if larger.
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
    // ELSE ends the list only inside IF, where If takes it; PRINT 1 ELSE on its own is a syntax
    // error.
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
      // A line number adds a restore fixup for that line; plain RESTORE adds none.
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
      // The base is compared as text, so OPTION BASE 01 is a syntax error, as is a second OPTION
      // BASE or one after arrays_used_ is set.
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
  // Builtin names, FN names and TAB cannot be assigned.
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
  // A=5 compiles to one kSetVC with the slot in a and the constant still in d, instead of PushC
  // then StoreV.
  if (Here() == start + 1 && p_.code.back().op == Op::kPushC) {
    p_.code.back().op = Op::kSetVC;
    p_.code.back().a = slot;
    return;
  }
  Emit(Op::kStoreV, slot);
}

// For INPUT and READ: an array element's subscripts are compiled now, ahead of the value the
// caller emits before Store.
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
  // Given in b of kPrintEnd: 0 for no trailing separator, 1 after a trailing ';', 2 after a
  // trailing ','.
  std::uint16_t separator = 0;
  while (!AtStatementEnd()) {
    const Tok k = Peek().kind;
    if (k == Tok::kComma) {
      lexer_->Next();
      if (AtStatementEnd()) {
        separator = 2;
        break;
      }
      // A comma between items emits kPrintComma; a semicolon between items emits nothing.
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
    // TAB(n) is taken here as a print item and emits kPrintTab, which pops its number.
    if (k == Tok::kName && Peek().text == "TAB") {
      lexer_->Next();
      Expect(Tok::kLParen);
      NumberExpression();
      Expect(Tok::kRParen);
      Emit(Op::kPrintTab);
      Numbers(-1);
      continue;
    }
    // Items need no separator at all: PRINT "A="X prints both.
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
  // -1 means no prompt. A prompt string must be followed by ';' or ','; anything else fails
  // expecting ','.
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
    // One letter per target: INPUT "X";A,B$ gives "NS", stored in p_.strings with its index in the
    // kInputLine's t.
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

// Scans the raw line text from the current token rather than tokens, so an item's spelling is
// kept.
void Compiler::Data() {
  // The items are read raw: quoted strings, or text up to "," or ":".
  const std::string& text = lexer_->line();
  std::size_t i = lexer_->CurrentBegin();
  for (;;) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    Datum datum;
    // A quoted item is the text between the quotes; after it only blanks, then ',', ':' or the
    // line's end may follow.
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) Syntax();
      datum.text = text.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    } else {
      // An unquoted item runs to ',' or ':', trailing blanks trimmed, and is a number when
      // ParseNumber accepts it: DATA 12 , x y gives "12" (a number) and "x y".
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

// Digits only, so GOTO 10.5 or 1E3 is a syntax error; GOTO 0 or ten digits (even 0000000010) fails
// as an undefined line.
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
  // Lowers depth_ again on every way out of If, including the returns in the middle.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  NumberExpression();
  Numbers(-1);
  const bool then = Accept(Tok::kThen);
  // Without THEN only GOTO may follow; the error then names THEN as expected.
  if (!then && Peek().kind != Tok::kGoto) {
    expected_ = "THEN";
    Syntax();
  }
  // IF c GOTO 100 and IF c THEN 100: a true condition jumps to the line through a fixup, a false
  // one falls through. A following ELSE takes a line number as a kJump or runs statements inline.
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
  // IF A THEN B=1 ELSE B=2 gives push A, JumpFalse L1, B=1, Jump L2, L1: B=2, L2. In IF A THEN IF
  // B THEN X ELSE Y the ELSE belongs to the inner IF.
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
  // ON K GOTO 100,200 adds an ON table of two zero entries and fixups for entries 0 and 1; the
  // instruction holds the table's index in a.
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
  // The control variable must be a plain numeric name, not a builtin or FN name.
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
    // Without STEP a constant 1 is pushed, so start, limit and step are on the stack for kFor
    // either way.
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
    // Constant only if every subscript instruction is a PushC: DIM A(10,-1) is, as Unary folds the
    // sign, but DIM A(2+3) (PushC 2, AddC 3) is not.
    for (std::int32_t pc = start; pc < Here(); ++pc) {
      const Instruction& in = p_.code[static_cast<std::size_t>(pc)];
      if (in.op != Op::kPushC) {
        constant = false;
        break;
      }
      // Rounded to nearest and clamped to -1..4e18: 2.6 gives 3, -5 gives -1.
      const double rounded = std::floor(in.d + 0.5);
      bounds.push_back(rounded < -1     ? -1
                       : rounded > 4e18 ? static_cast<std::int64_t>(4e18)
                                        : static_cast<std::int64_t>(rounded));
    }
    const bool known = array_slots_.count(name.text) != 0;
    const std::int32_t slot = ArraySlot(name.text, n);
    ArrayInfo& info = p_.arrays[static_cast<std::size_t>(slot)];
    // An array used before its first DIM has dim_line 0 and may still be dimensioned; a second DIM
    // fails.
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
    // The hidden name keeps a parameter apart from the program's variable of that name: X in DEF
    // FNA(X) uses the slot named FNA(X.
    const std::string hidden = name.text + "(" + param;
    slots.push_back(string ? StringSlot(hidden) : NumberSlot(hidden));
    is_string.push_back(string);
  }
  // Jumped over when the DEF line runs; skip's t is set past kReturnFn once the body is in.
  const std::int32_t skip = Emit(Op::kJump);
  const std::int32_t entry = Here();
  for (std::size_t i = 0; i < params.size(); ++i) parameters_[params[i].first] = slots[i];
  const int saved_numbers = numbers_, saved_max_numbers = max_numbers_;
  const int saved_strings = strings_, saved_max_strings = max_strings_;
  // The body's depths are counted from zero for the function's own stack sizes, then the
  // statement's counts come back.
  numbers_ = max_numbers_ = strings_ = max_strings_ = 0;
  const Type type = Expression();
  parameters_.clear();
  if ((type == Type::kString) != IsStringName(name.text)) Fail(ErrorKind::kTypeMismatch);
  // Taken again instead of f, as compiling the body may add entries to p_.functions.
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
  // At least three numbers and at most kMaxArguments; b holds count - 2, so SOUND with five
  // numbers gives 3.
  Emit(Op::kSound, 0, static_cast<std::uint16_t>(count - 2));
  Numbers(-count);
}
}  // namespace kalvera::basic::compiling

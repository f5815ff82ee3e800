// The run loop: one switch over a flat array of instructions, numbers on a
// stack of doubles, strings on a stack of strings moved rather than copied.
#include "basic/vm.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "basic/builtin_functions.h"
#include "basic/compiled_program.h"
#include "basic/number_format.h"
#include "runtime/primitives.h"

namespace kalvera::basic {

namespace {

// A fatal error of the run, or the user's stop (kNone).
struct RunError {
  // kNone stands for the user's stop. Fatal, CheckStop, Poll and ReadInput throw it, Execute
  // catches it, and Stopped turns it into a RunOutcome.
  ErrorKind kind;
};

// Each jump uses up one tick. When the ticks run out, Poll charges the step limit and asks the
// machine about a stop.
constexpr int kStopCheckEvery = 1024;  // jumps between two looks at the stop request
// The real cap on nested function calls is the smaller of this and limits_.gosub_depth.
constexpr int kMaxFunctionDepth = 1000;
constexpr int kScreenWidth = 80;
constexpr int kZoneWidth = 8;

}  // namespace

// Throws, unwinding straight to the catch in Execute, which turns the kind into an error outcome
// at the current instruction.
void Vm::Fatal(ErrorKind kind) { throw RunError{kind}; }

// Used after statements that wait. stop_pc_ stays -1 here, so CONT resumes at the next
// instruction; callers store the stack tops with KB_KEEP_TOPS first.
void Vm::CheckStop() {
  if (m_->StopRequested()) throw RunError{ErrorKind::kNone};
}

void Vm::AllocateOnFirstUse(std::int32_t slot) {
  const ArrayInfo& info = p_->arrays[static_cast<std::size_t>(slot)];
  if (!info.static_bounds.empty()) {
    Allocate(static_cast<std::size_t>(slot), info.static_bounds);
  } else {
    // With no compile-time bounds, each dimension gets an upper bound of 10. With option base 0
    // that makes 11 elements per dimension.
    Allocate(static_cast<std::size_t>(slot), std::vector<std::int64_t>(static_cast<std::size_t>(info.dimensions), 10));
  }
}

// steps_left_ below zero means there is no step limit. Each call charges the jumps granted since
// the last Grant. Trace for a limit of 2500: grants of 1024, 1024 and 452, after which steps_left_
// reaches 0 and the run fails with kStepLimit. A limit of 0 fails on the first jump.
void Vm::Poll(std::int32_t target, const double* n, const std::string* s) {
  if (steps_left_ >= 0) {
    steps_left_ -= granted_;
    if (steps_left_ <= 0) Fatal(ErrorKind::kStepLimit);
  }
  Grant();
  if (m_->StopRequested()) {
    // The target and stack tops are saved so that CONT resumes at the jump's destination, with the
    // stacks as they were.
    stop_pc_ = target;
    stop_number_top_ = static_cast<std::size_t>(n - number_stack_.data());
    stop_string_top_ = static_cast<std::size_t>(s - string_stack_.data());
    throw RunError{ErrorKind::kNone};
  }
}

void Vm::Grant() {
  granted_ = kStopCheckEvery;
  // The grant never exceeds what the step limit has left, so the limit is reached exactly.
  if (steps_left_ >= 0 && steps_left_ < granted_) granted_ = static_cast<int>(steps_left_);
  ticks_ = granted_;
}

// elements_ is the total across every array, weighted, and is held to limits_.array_elements.
void Vm::Allocate(std::size_t index, const std::vector<std::int64_t>& bounds) {
  Array& array = arrays_[index];
  const ArrayInfo& info = p_->arrays[index];
  array.base = p_->option_base;
  array.extents.clear();
  std::int64_t total = 1;
  // A string element weighs more than a number; it counts four.
  const std::int64_t weight = info.is_string ? 4 : 1;
  for (std::int64_t bound : bounds) {
    if (bound < array.base) Fatal(ErrorKind::kSubscriptOutOfRange);
    const std::int64_t extent = bound - array.base + 1;
    // The division test comes before the multiply, so the product never overflows int64.
    if (extent > limits_.array_elements || total > limits_.array_elements / extent) Fatal(ErrorKind::kArrayTooLarge);
    total *= extent;
    array.extents.push_back(extent);
  }
  // Example: DIM A$(9,9) with base 0 gives extents of 10 and 10, 100 elements, and counts 400
  // toward the limit.
  if (total * weight > limits_.array_elements - elements_) Fatal(ErrorKind::kArrayTooLarge);
  elements_ += total * weight;
  if (info.is_string) {
    array.strings.assign(static_cast<std::size_t>(total), std::string());
  } else {
    array.numbers.assign(static_cast<std::size_t>(total), 0.0);
  }
  array.allocated = true;
}

// The column counted is the machine's column plus the text of the PRINT still being built. This
// only pads and never shortens.
void Vm::PadTo(std::size_t column) {
  const std::size_t now = static_cast<std::size_t>(std::max(m_->Column(), 0)) + print_.size();
  if (now < column) print_.append(column - now, ' ');
}

// Repeats the question until a line fits the item types in types, one 'N' per number. The values
// are parsed into input_numbers_ and input_strings_, which later kInputN and kInputS take in
// order. A bad line is reported with kBadInput and asked for again, and end of input is fatal.
void Vm::ReadInput(std::int32_t prompt, std::int32_t types_index, std::int32_t pc) {
  const std::string& types = p_->strings[static_cast<std::size_t>(types_index)];
  for (;;) {
    std::string question = prompt >= 0 ? p_->strings[static_cast<std::size_t>(prompt)] : std::string();
    question += "? ";
    m_->Print(question, 1);
    std::optional<std::string> line = m_->ReadLine();
    // The stop is checked before end of input, so Ctrl+C at the prompt becomes a stop, not
    // kEndOfInput.
    if (m_->StopRequested()) {
      // CONT asks for the line again.
      stop_pc_ = pc;
      throw RunError{ErrorKind::kNone};
    }
    if (!line) Fatal(ErrorKind::kEndOfInput);
    CheckLength(line->size());
    input_numbers_.clear();
    input_strings_.clear();
    input_number_ = input_string_ = 0;
    // Items separated by commas; a quoted item may hold commas.
    bool ok = true;
    std::size_t i = 0;
    const std::string& text = *line;
    for (std::size_t item = 0; item < types.size() && ok; ++item) {
      if (item > 0) {
        // Too few items fails here. For types "NN", the line "1" runs out where a comma is needed.
        if (i >= text.size() || text[i] != ',') {
          ok = false;
          break;
        }
        ++i;
      }
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      std::string value;
      bool quoted = false;
      if (i < text.size() && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string::npos) {
          ok = false;
          break;
        }
        value = text.substr(i + 1, close - i - 1);
        i = close + 1;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < text.size() && text[i] != ',') ok = false;
        quoted = true;
      } else {
        std::size_t end = text.find(',', i);
        if (end == std::string::npos) end = text.size();
        std::size_t last = end;
        while (last > i && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
        value = text.substr(i, last - i);
        i = end;
      }
      if (types[item] == 'N') {
        double number = 0;
        bool overflow = false;
        // A quoted item is never accepted as a number, and neither is one that overflows.
        if (quoted || !ParseNumber(value, number, overflow) || overflow) {
          ok = false;
        } else {
          input_numbers_.push_back(number);
        }
      } else {
        input_strings_.push_back(std::move(value));
      }
    }
    // The whole line must be used up. For types "N", the line "1,2" stops at the comma, so the
    // question is asked again.
    if (ok && i == text.size()) return;
    Report(ErrorKind::kBadInput, pc);
  }
}

// Resets every variable, array, stack and control frame for a fresh run, but does not run
// anything.
void Vm::Start(const CompiledProgram& program) {
  p_ = &program;
  numbers_.assign(static_cast<std::size_t>(program.number_variables), 0.0);
  strings_.assign(static_cast<std::size_t>(program.string_variables), std::string());
  arrays_.assign(program.arrays.size(), Array{});
  elements_ = 0;
  string_bytes_ = 0;
  ForgetControl();
  number_top_ = string_top_ = 0;
  // Slot 0 of each stack is never used: an empty stack's top points at it.
  number_stack_.assign(static_cast<std::size_t>(program.number_stack) + 17, 0.0);
  string_stack_.assign(static_cast<std::size_t>(program.string_stack) + 17, std::string());
  print_.clear();
  data_ = 0;
  stopped_ = false;
  resume_pc_ = 0;
}

// Drops the open FOR, GOSUB and function frames and the saved parameter values. The variables
// stay.
void Vm::ForgetControl() {
  fors_.clear();
  gosubs_.clear();
  calls_.clear();
  saved_numbers_.clear();
  saved_strings_.clear();
}

// Each stack gets room above its current top for the program's compiled depth plus the spare
// slots. It only grows, never shrinks.
void Vm::ReserveStacks() {
  const std::size_t numbers = number_top_ + static_cast<std::size_t>(p_->number_stack) + 17;
  if (number_stack_.size() < numbers) number_stack_.resize(numbers);
  const std::size_t strings = string_top_ + static_cast<std::size_t>(p_->string_stack) + 17;
  if (string_stack_.size() < strings) string_stack_.resize(strings);
}

// Switches to another compiled program and carries the run's state over by name. Variables and
// arrays whose name (and, for arrays, dimension count) match keep their values; the rest start
// empty. Open loops and subroutines stay only when the name lists agree where they overlap and
// every saved address fits the new code. The limit counters are then recounted from what was kept.
void Vm::Adopt(const CompiledProgram& program) {
  if (p_ == &program) return;
  if (p_ == nullptr) return Start(program);
  const CompiledProgram& old = *p_;
  // The loops and subroutines open stay when slots and instructions keep
  // their meaning: where the two layouts overlap they must name the same things (the
  // program with typed statements added has more after the program's own).
  const auto same = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin());
  };
  bool prefix = same(old.number_names, program.number_names) && same(old.string_names, program.string_names);
  for (std::size_t i = 0; prefix && i < std::min(old.arrays.size(), program.arrays.size()); ++i) {
    prefix = old.arrays[i].name == program.arrays[i].name && old.arrays[i].dimensions == program.arrays[i].dimensions;
  }
  const auto size = static_cast<std::int32_t>(program.code.size());
  // A frame must point inside the new code and at a variable slot that exists there.
  for (const ForFrame& frame : fors_) prefix = prefix && frame.body < size && frame.variable < program.number_variables;
  for (const GosubFrame& frame : gosubs_) prefix = prefix && frame.return_pc < size;
  for (const FunctionFrame& frame : calls_) {
    prefix = prefix && frame.return_pc < size && static_cast<std::size_t>(frame.function) < program.functions.size();
  }
  if (!prefix) ForgetControl();

  const auto carry = [](const std::vector<std::string>& old_names, const std::vector<std::string>& new_names,
                        auto& values, std::size_t count) {
    // Old name mapped to old slot. The string_view keys point into old's names, which stay alive
    // until p_ moves on below.
    std::unordered_map<std::string_view, std::size_t> slots;
    for (std::size_t i = 0; i < old_names.size() && i < values.size(); ++i) slots.emplace(old_names[i], i);
    std::remove_reference_t<decltype(values)> carried(count);
    for (std::size_t i = 0; i < new_names.size() && i < count; ++i) {
      if (auto it = slots.find(new_names[i]); it != slots.end()) carried[i] = std::move(values[it->second]);
    }
    values = std::move(carried);
  };
  carry(old.number_names, program.number_names, numbers_, static_cast<std::size_t>(program.number_variables));
  carry(old.string_names, program.string_names, strings_, static_cast<std::size_t>(program.string_variables));
  {
    std::unordered_map<std::string_view, std::size_t> slots;
    for (std::size_t i = 0; i < old.arrays.size() && i < arrays_.size(); ++i) slots.emplace(old.arrays[i].name, i);
    std::vector<Array> carried(program.arrays.size());
    for (std::size_t i = 0; i < program.arrays.size(); ++i) {
      auto it = slots.find(program.arrays[i].name);
      if (it != slots.end() && old.arrays[it->second].dimensions == program.arrays[i].dimensions) {
        carried[i] = std::move(arrays_[it->second]);
      }
    }
    arrays_ = std::move(carried);
  }
  // What is kept counts toward the limits as before.
  elements_ = 0;
  string_bytes_ = 0;
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    const Array& array = arrays_[i];
    // Strings are weighted 4 here, the same as in Allocate, so the count matches a fresh
    // allocation.
    elements_ += static_cast<std::int64_t>(array.numbers.size() + 4 * array.strings.size());
    for (const std::string& element : array.strings) string_bytes_ += static_cast<std::int64_t>(element.size());
  }
  for (const std::string& value : strings_) string_bytes_ += static_cast<std::int64_t>(value.size());
  // Clamped so READ never indexes past the new program's DATA.
  data_ = std::min(data_, program.data.size());
  p_ = &program;
  ReserveStacks();
}

RunOutcome Vm::Stopped(ErrorKind kind, std::int32_t pc) {
  RunOutcome outcome;
  // pc has moved past the instruction that failed.
  end_pc_ = pc > 0 ? pc - 1 : 0;
  outcome.line = p_->LineAt(end_pc_);
  if (kind == ErrorKind::kNone) {
    outcome.end = RunOutcome::End::kInterrupted;
    // A stop at a jump goes on at its target; one after a statement that
    // waited (PRINT, INKEY$, a sound, INPUT) where it was left.
    stopped_ = true;
    resume_pc_ = stop_pc_ >= 0 ? stop_pc_ : pc;
    number_top_ = stop_number_top_;
    string_top_ = stop_string_top_;
    return outcome;
  }
  // After an error, the pending PRINT text is dropped and stopped_ stays false, so CONT has
  // nothing to resume.
  print_.clear();
  outcome.end = RunOutcome::End::kError;
  outcome.error = kind;
  return outcome;
}

// Runs from start_pc until END, STOP, an error or a stop request. Raw pointers into the stacks and
// variables are taken after ReserveStacks. Only kCallFn resizes a stack during the run, and it
// rebases n and s.
RunOutcome Vm::Execute(BasicMachine& machine, const RunLimits& limits, std::int32_t start_pc) {
  m_ = &machine;
  limits_ = limits;
  steps_left_ = limits_.step_limit;
  stop_pc_ = -1;
  stopped_ = false;
  Grant();
  ReserveStacks();

  // The next instruction, as a pointer: its index is kept only where it is
  // needed (a report's line, a return address).
  const Instruction* const code = p_->code.data();
  const Instruction* ip = code + start_pc;
  // n and s point at the top element itself, so a push is *++n and a pop is *n--.
  double* n = number_stack_.data() + number_top_;  // the top number
  std::string* s = string_stack_.data() + string_top_;
  double* v = numbers_.data();
  std::string* sv = strings_.data();

  RunOutcome outcome;
// The index of the next instruction, since ip has already advanced. KB_PC() - 1 is therefore the
// instruction being run.
#define KB_PC() static_cast<std::int32_t>(ip - code)
  try {
// A result that overflowed is reported and becomes the largest number.
#define KB_CHECK(x)                              \
  if (!(std::fabs(x) <= DBL_MAX)) [[unlikely]] { \
    Report(ErrorKind::kOverflow, KB_PC() - 1);   \
    x = std::signbit(x) ? -DBL_MAX : DBL_MAX;    \
  }
// Where the stacks stand, kept before anything that may stop the run, so
// that CONT finds them as they were.
#define KB_KEEP_TOPS()                                                     \
  do {                                                                     \
    stop_number_top_ = static_cast<std::size_t>(n - number_stack_.data()); \
    stop_string_top_ = static_cast<std::size_t>(s - string_stack_.data()); \
  } while (false)
// Only jumps count toward the step limit and the stop checks. Straight-line code never polls.
#define KB_JUMP(target)                       \
  do {                                        \
    const std::int32_t kb_target = (target);  \
    if (--ticks_ <= 0) Poll(kb_target, n, s); \
    ip = code + kb_target;                    \
  } while (false)

    // Leaves only by return at END or STOP, or by an exception caught below.
    for (;;) {
      const Instruction& in = *ip++;
      switch (in.op) {
        case Op::kPushC:
          *++n = in.d;
          break;
        case Op::kPushV:
          *++n = v[in.a];
          break;
        case Op::kPushOverflowC:
          // The constant already overflowed when compiled. The report is made each time the
          // instruction runs.
          Report(ErrorKind::kOverflow, KB_PC() - 1);
          *++n = in.d;
          break;
        case Op::kPushSC:
          *++s = p_->strings[static_cast<std::size_t>(in.a)];
          break;
        case Op::kPushSV:
          *++s = sv[in.a];
          Charge(s->size());
          break;
        case Op::kStoreV:
          v[in.a] = *n--;
          break;
        case Op::kStoreSV:
          // The string total is adjusted before the new value is swapped in. The old value stays
          // in the popped slot.
          CountStrings(sv[in.a], *s);
          sv[in.a].swap(*s--);
          break;
        case Op::kSetVC:
          v[in.a] = in.d;
          break;

// Three forms for each operator: the right operand comes from the stack, from the constant in.d,
// or from the variable v[in.a]. The left operand is always the stack top, and the result replaces
// it.
#define KB_ARITH(name, expr)  \
  case Op::k##name: {         \
    const double b = *n--;    \
    double r = (expr);        \
    KB_CHECK(r);              \
    *n = r;                   \
    break;                    \
  }                           \
  case Op::k##name##C: {      \
    const double b = in.d;    \
    double r = (expr);        \
    KB_CHECK(r);              \
    *n = r;                   \
    break;                    \
  }                           \
  case Op::k##name##V: {      \
    const double b = v[in.a]; \
    double r = (expr);        \
    KB_CHECK(r);              \
    *n = r;                   \
    break;                    \
  }
          // Example: kSubC with 5 on top and in.d 2 leaves 3. A result beyond DBL_MAX is reported
          // and clamped.
          KB_ARITH(Add, *n + b)
          KB_ARITH(Sub, *n - b)
          KB_ARITH(Mul, *n * b)
#undef KB_ARITH

#define KB_DIVIDE(name, operand)                       \
  case Op::k##name: {                                  \
    const double b = operand;                          \
    double r;                                          \
    if (b == 0.0) [[unlikely]] {                       \
      Report(ErrorKind::kDivisionByZero, KB_PC() - 1); \
      r = *n < 0 ? -DBL_MAX : DBL_MAX;                 \
    } else {                                           \
      r = *n / b;                                      \
      KB_CHECK(r);                                     \
    }                                                  \
    *n = r;                                            \
    break;                                             \
  }
          KB_DIVIDE(Div, *n--)
          KB_DIVIDE(DivC, in.d)
          KB_DIVIDE(DivV, v[in.a])
#undef KB_DIVIDE

#define KB_COMPARE(name, op)         \
  case Op::k##name: {                \
    const double b = *n--;           \
    *n = *n op b ? -1.0 : 0.0;       \
    break;                           \
  }                                  \
  case Op::k##name##C:               \
    *n = *n op in.d ? -1.0 : 0.0;    \
    break;                           \
  case Op::k##name##V:               \
    *n = *n op v[in.a] ? -1.0 : 0.0; \
    break;
          KB_COMPARE(Eq, ==)
          KB_COMPARE(Ne, !=)
          KB_COMPARE(Lt, <)
          KB_COMPARE(Gt, >)
          KB_COMPARE(Le, <=)
          KB_COMPARE(Ge, >=)
#undef KB_COMPARE

        case Op::kPow: {
          // 0 to a negative power is reported and gives DBL_MAX. A negative base with a fractional
          // exponent is fatal: (-8)^0.5 stops the run, while (-2)^3 gives -8.
          const double b = *n--;
          const double a = *n;
          double r;
          if (a == 0.0 && b < 0.0) {
            Report(ErrorKind::kZeroToNegativePower, KB_PC() - 1);
            r = DBL_MAX;
          } else if (a < 0.0 && b != std::floor(b)) {
            Fatal(ErrorKind::kNegativeToFractionalPower);
          } else {
            r = std::pow(a, b);
            KB_CHECK(r);
          }
          *n = r;
          break;
        }
        case Op::kMod:
        case Op::kIDiv: {
          const double b = *n--;
          double r;
          if (b == 0.0) {
            Report(ErrorKind::kDivisionByZero, KB_PC() - 1);
            r = *n < 0 ? -DBL_MAX : DBL_MAX;
          } else {
            r = in.op == Op::kMod ? std::fmod(*n, b) : std::trunc(*n / b);
            KB_CHECK(r);
          }
          *n = r;
          break;
        }
        // Bitwise on 32-bit integers. With true as -1 and false as 0 this also works as logic; 6
        // AND 3 is 2.
        case Op::kAnd: {
          const double b = *n--;
          *n = static_cast<double>(ToInt32(*n) & ToInt32(b));
          break;
        }
        case Op::kOr: {
          const double b = *n--;
          *n = static_cast<double>(ToInt32(*n) | ToInt32(b));
          break;
        }
        case Op::kNeg:
          *n = -*n;
          break;
        // NOT -1 is 0, and NOT 0 is -1.
        case Op::kNot:
          *n = static_cast<double>(~ToInt32(*n));
          break;

        case Op::kConcat: {
          // b still refers to the popped slot. A pop only moves the pointer, so the string is
          // intact.
          const std::string& b = *s--;
          CheckLength(s->size() + b.size());
          *s += b;
          Charge(s->size());
          break;
        }
#define KB_STRING_COMPARE(name, op)              \
  case Op::k##name: {                            \
    const std::string& b = *s--;                 \
    const std::string& a = *s--;                 \
    *++n = CompareBytes(a, b) op 0 ? -1.0 : 0.0; \
    break;                                       \
  }
          // Both strings are popped and -1 or 0 is pushed, comparing byte by byte.
          KB_STRING_COMPARE(SEq, ==)
          KB_STRING_COMPARE(SNe, !=)
          KB_STRING_COMPARE(SLt, <)
          KB_STRING_COMPARE(SGt, >)
          KB_STRING_COMPARE(SLe, <=)
          KB_STRING_COMPARE(SGe, >=)
#undef KB_STRING_COMPARE

        case Op::kAbs:
          *n = std::fabs(*n);
          break;
        case Op::kAtn:
          *n = std::atan(*n);
          break;
        case Op::kCos:
          *n = std::cos(*n);
          break;
        case Op::kSin:
          *n = std::sin(*n);
          break;
        case Op::kTan: {
          double r = std::tan(*n);
          KB_CHECK(r);
          *n = r;
          break;
        }
        case Op::kExp: {
          double r = std::exp(*n);
          KB_CHECK(r);
          *n = r;
          break;
        }
        // A floor: INT(-2.5) is -3.
        case Op::kInt:
          *n = std::floor(*n);
          break;
        case Op::kLog:
          // The negated test also catches NaN.
          if (!(*n > 0.0)) Fatal(ErrorKind::kLogOfNonPositive);
          *n = std::log(*n);
          break;
        case Op::kSgn:
          *n = *n > 0 ? 1.0 : *n < 0 ? -1.0 : 0.0;
          break;
        case Op::kSqr:
          if (*n < 0.0) Fatal(ErrorKind::kNegativeSquareRoot);
          *n = std::sqrt(*n);
          break;
        case Op::kRnd:
          *++n = m_->Rnd(1.0);
          break;
        case Op::kRndArg:
          *n = m_->Rnd(*n);
          break;
        // Pops the string and pushes its length.
        case Op::kLen:
          *++n = static_cast<double>(s->size()), --s;
          break;
        case Op::kMid2: {
          const double start = *n--;
          *s = MID(*s, start, static_cast<double>(s->size()) + 1.0);
          break;
        }
        case Op::kMid3: {
          const double count = *n--;
          const double start = *n--;
          *s = MID(*s, start, count);
          break;
        }
        case Op::kLeft: {
          const double count = std::trunc(*n--);
          // A negative or NaN count gives "". Example: LEFT$("ABCDE",2) gives "AB", and a count of
          // 9 keeps all five.
          if (!(count >= 0)) {
            s->clear();
          } else if (count < static_cast<double>(s->size())) {
            s->resize(static_cast<std::size_t>(count));
          }
          break;
        }
        case Op::kRight: {
          const double count = std::trunc(*n--);
          if (!(count >= 0)) {
            s->clear();
          } else if (count < static_cast<double>(s->size())) {
            // Example: RIGHT$("ABCDE",2) erases the first 3 bytes, leaving "DE".
            s->erase(0, s->size() - static_cast<std::size_t>(count));
          }
          break;
        }
        case Op::kChr: {
          const double code_value = std::trunc(*n--);
          // Codes outside 0..255, after truncation, are fatal.
          if (!(code_value >= 0 && code_value <= 255)) Fatal(ErrorKind::kIllegalFunctionCall);
          ++s;
          s->assign(1, static_cast<char>(static_cast<unsigned char>(code_value)));
          break;
        }
        case Op::kAsc: {
          // ASC("") is fatal.
          if (s->empty()) Fatal(ErrorKind::kIllegalFunctionCall);
          *++n = static_cast<unsigned char>((*s)[0]);
          --s;
          break;
        }
        case Op::kVal:
          *++n = LeadingNumber(*s), --s;
          break;
        case Op::kStr:
          *++s = FormatNumber(*n--);
          break;
        // Two strings are popped and a 1-based position is pushed, 0 when not found. Example:
        // INSTR("ABCABC","C") is 3 and INSTR(4,"ABCABC","C") is 6. A start of 0 or less is fatal,
        // and a start past length+1 gives 0.
        case Op::kInstr2:
        case Op::kInstr3: {
          const std::string& needle = *s--;
          const std::string& haystack = *s--;
          double start = 1;
          if (in.op == Op::kInstr3) start = std::trunc(*n--);
          if (!(start >= 1)) Fatal(ErrorKind::kIllegalFunctionCall);
          double r = 0;
          if (start <= static_cast<double>(haystack.size()) + 1) {
            const std::size_t found = haystack.find(needle, static_cast<std::size_t>(start) - 1);
            if (found != std::string::npos) r = static_cast<double>(found + 1);
          }
          *++n = r;
          break;
        }
        // INKEY$ may wait. If a stop comes during it, CONT resumes after it.
        case Op::kInkey:
          *++s = m_->Inkey();
          KB_KEEP_TOPS();
          CheckStop();
          break;
        case Op::kPeek:
          *n = m_->Peek(*n);
          break;

        case Op::kALoad1: {
          Array& array = Dimensioned(in.a);
          // The single subscript on top is replaced by the element's value.
          const std::size_t index = Element(array, n, 1);
          *n = array.numbers[index];
          break;
        }
        case Op::kAStore1: {
          Array& array = Dimensioned(in.a);
          // The subscript sits below the value to store, and both are popped.
          const std::size_t index = Element(array, n - 1, 1);
          array.numbers[index] = *n;
          n -= 2;
          break;
        }
        case Op::kALoad: {
          Array& array = Dimensioned(in.a);
          // n is lowered beneath the in.b subscripts, so n+1 is the first one. The loaded value
          // then takes the first subscript's slot.
          n -= in.b;
          const std::size_t index = Element(array, n + 1, in.b);
          *++n = array.numbers[index];
          break;
        }
        case Op::kAStore: {
          Array& array = Dimensioned(in.a);
          const double value = *n--;
          // The value sits above the subscripts and is popped before them.
          n -= in.b;
          array.numbers[Element(array, n + 1, in.b)] = value;
          break;
        }
        case Op::kSALoad: {
          Array& array = Dimensioned(in.a);
          n -= in.b;
          *++s = array.strings[Element(array, n + 1, in.b)];
          Charge(s->size());
          break;
        }
        case Op::kSAStore: {
          Array& array = Dimensioned(in.a);
          n -= in.b;
          std::string& element = array.strings[Element(array, n + 1, in.b)];
          CountStrings(element, *s);
          element.swap(*s--);
          break;
        }

        case Op::kJump:
          KB_JUMP(in.t);
          break;
        case Op::kJumpFalse:
          // Pops the condition and jumps only when it is 0.
          if (*n-- == 0.0) KB_JUMP(in.t);
          break;
        case Op::kJumpTrue:
          if (*n-- != 0.0) KB_JUMP(in.t);
          break;
        case Op::kGosub:
          if (static_cast<int>(gosubs_.size()) >= limits_.gosub_depth) Fatal(ErrorKind::kGosubTooDeep);
          // The return address is the instruction after the GOSUB. The FOR height is kept so
          // RETURN can close loops left open in the subroutine.
          gosubs_.push_back(GosubFrame{KB_PC(), static_cast<std::int32_t>(fors_.size())});
          KB_JUMP(in.t);
          break;
        case Op::kReturn: {
          if (gosubs_.empty()) Fatal(ErrorKind::kReturnWithoutGosub);
          const GosubFrame frame = gosubs_.back();
          gosubs_.pop_back();
          // Loops left open inside the subroutine end with it.
          if (static_cast<std::size_t>(frame.for_height) < fors_.size())
            fors_.resize(static_cast<std::size_t>(frame.for_height));
          KB_JUMP(frame.return_pc);
          break;
        }
        case Op::kOnGoto:
        case Op::kOnGosub: {
          const auto& table = p_->on_tables[static_cast<std::size_t>(in.a)];
          // The index is rounded half up, so 1.5 selects the second target. Anything outside
          // 1..table size is fatal.
          const double index = std::floor(*n-- + 0.5);
          if (!(index >= 1 && index <= static_cast<double>(table.size()))) Fatal(ErrorKind::kOnIndexOutOfRange);
          if (in.op == Op::kOnGosub) {
            if (static_cast<int>(gosubs_.size()) >= limits_.gosub_depth) Fatal(ErrorKind::kGosubTooDeep);
            gosubs_.push_back(GosubFrame{KB_PC(), static_cast<std::int32_t>(fors_.size())});
          }
          KB_JUMP(table[static_cast<std::size_t>(index) - 1]);
          break;
        }
        // The stack holds first, limit and step, with step on top. A loop that runs zero times,
        // such as FOR I=1 TO 0 or FOR I=1 TO 3 STEP -1, jumps to in.t without a frame and without
        // a tick.
        case Op::kFor: {
          const double step = *n--;
          const double limit = *n--;
          const double first = *n--;
          v[in.a] = first;
          // A loop of the same variable still open is left for this one.
          for (std::size_t k = fors_.size(); k-- > 0;) {
            if (fors_[k].variable == in.a) {
              fors_.resize(k);
              break;
            }
          }
          if (step >= 0 ? first > limit : first < limit) {
            ip = code + in.t;
            break;
          }
          if (static_cast<int>(fors_.size()) >= limits_.for_depth) Fatal(ErrorKind::kForTooDeep);
          // body is the instruction right after this FOR, where NEXT jumps back to.
          fors_.push_back(ForFrame{in.a, KB_PC(), limit, step});
          break;
        }
        case Op::kNext: {
          // in.a of -1 means NEXT without a variable, which takes the innermost loop.
          if (fors_.empty()) Fatal(ErrorKind::kNextWithoutFor);
          ForFrame* frame = &fors_.back();
          if (in.a >= 0 && frame->variable != in.a) {
            std::size_t k = fors_.size() - 1;
            while (k > 0 && fors_[k - 1].variable != in.a) --k;
            if (k == 0) Fatal(ErrorKind::kNextWithoutFor);
            fors_.resize(k);
            frame = &fors_.back();
          }
          double& variable = v[frame->variable];
          double value = variable + frame->step;
          KB_CHECK(value);
          variable = value;
          if (frame->step >= 0 ? value <= frame->limit : value >= frame->limit) {
            KB_JUMP(frame->body);
          } else {
            fors_.pop_back();
          }
          break;
        }
        case Op::kCallFn: {
          const FunctionInfo& f = p_->functions[static_cast<std::size_t>(in.a)];
          // Depth is capped by the smaller of 1000 and the GOSUB limit.
          if (static_cast<int>(calls_.size()) >= std::min(kMaxFunctionDepth, limits_.gosub_depth)) {
            Fatal(ErrorKind::kFunctionTooDeep);
          }
          // Room on both stacks for the body.
          const auto n_used = static_cast<std::size_t>(n - number_stack_.data());
          if (n_used + static_cast<std::size_t>(f.number_stack) + 16 > number_stack_.size()) {
            // A resize may move the storage, so n and s are rebased from their saved offsets.
            number_stack_.resize(number_stack_.size() * 2 + static_cast<std::size_t>(f.number_stack));
            n = number_stack_.data() + n_used;
          }
          const auto s_used = static_cast<std::size_t>(s - string_stack_.data());
          if (s_used + static_cast<std::size_t>(f.string_stack) + 16 > string_stack_.size()) {
            string_stack_.resize(string_stack_.size() * 2 + static_cast<std::size_t>(f.string_stack));
            s = string_stack_.data() + s_used;
          }
          // The arguments were pushed in order, so the last parameter is on top. Each parameter's
          // old value is saved and the argument takes its place.
          for (std::size_t k = f.params.size(); k-- > 0;) {
            if (f.param_is_string[k]) {
              saved_strings_.push_back(std::move(sv[f.params[k]]));
              sv[f.params[k]].swap(*s--);
            } else {
              saved_numbers_.push_back(v[f.params[k]]);
              v[f.params[k]] = *n--;
            }
          }
          calls_.push_back(FunctionFrame{KB_PC(), in.a});
          KB_JUMP(f.entry);
          break;
        }
        case Op::kReturnFn: {
          const FunctionInfo& f = p_->functions[static_cast<std::size_t>(in.a)];
          // Restores in the reverse of the saving order: the first parameter was saved last, so it
          // is on top of the saved stack.
          for (std::size_t k = 0; k < f.params.size(); ++k) {
            if (f.param_is_string[k]) {
              sv[f.params[k]] = std::move(saved_strings_.back());
              saved_strings_.pop_back();
            } else {
              v[f.params[k]] = saved_numbers_.back();
              saved_numbers_.pop_back();
            }
          }
          // A direct return with no KB_JUMP, so it uses no tick.
          ip = code + calls_.back().return_pc;
          calls_.pop_back();
          break;
        }
        case Op::kEnd:
          print_.clear();
          end_pc_ = KB_PC() - 1;
          return outcome;
        // The stack tops are saved with the resume point, so CONT goes on with the stacks as they
        // are.
        case Op::kStop:
          // CONT goes on with the next statement.
          stopped_ = true;
          resume_pc_ = KB_PC();
          end_pc_ = KB_PC() - 1;
          number_top_ = static_cast<std::size_t>(n - number_stack_.data());
          string_top_ = static_cast<std::size_t>(s - string_stack_.data());
          return outcome;

        // PRINT items collect in print_ until kPrintEnd hands the whole line to the machine.
        case Op::kPrintN:
          AppendPrintedNumber(print_, *n--);
          CheckLength(print_.size());
          break;
        case Op::kPrintS:
          print_ += *s--;
          CheckLength(print_.size());
          break;
        case Op::kPrintComma: {
          const std::size_t column = static_cast<std::size_t>(std::max(m_->Column(), 0)) + print_.size();
          // The next multiple of 8 after the column: 13 pads to 16. At 75 the next zone would be
          // 80, so the line is sent with a newline instead.
          const std::size_t next = (column / kZoneWidth + 1) * kZoneWidth;
          if (next >= kScreenWidth) {
            m_->Print(print_, 0);
            print_.clear();
          } else {
            PadTo(next);
          }
          break;
        }
        case Op::kPrintTab: {
          // TAB is 1-based and taken modulo 80: TAB(85) targets index 4. Values below 1 are
          // reported and treated as 1. When already past the target, the line is sent first.
          double column = std::floor(*n-- + 0.5);
          if (!(column >= 1)) {
            Report(ErrorKind::kTabBelowOne, KB_PC() - 1);
            column = 1;
          }
          const auto target = static_cast<std::size_t>(std::fmod(column - 1, kScreenWidth));
          const std::size_t now = static_cast<std::size_t>(std::max(m_->Column(), 0)) + print_.size();
          if (now > target) {
            m_->Print(print_, 0);
            print_.clear();
          }
          PadTo(target);
          break;
        }
        case Op::kPrintEnd:
          // in.b is the separator that ended the PRINT. A stop during output leaves CONT to go on
          // after it.
          m_->Print(print_, static_cast<std::uint8_t>(in.b));
          print_.clear();
          KB_KEEP_TOPS();
          CheckStop();
          break;
        case Op::kInputLine:
          KB_KEEP_TOPS();
          // Passes the kInputLine instruction itself for the error line and for CONT.
          ReadInput(in.a, in.t, KB_PC() - 1);
          break;
        case Op::kInputN:
          *++n = input_numbers_[input_number_++];
          break;
        case Op::kInputS:
          *++s = std::move(input_strings_[input_string_++]);
          break;
        case Op::kReadN: {
          if (data_ >= p_->data.size()) Fatal(ErrorKind::kOutOfData);
          const Datum& datum = p_->data[data_++];
          // A string datum read into a number is fatal. An overflowed numeric datum is only
          // reported.
          if (!datum.is_number) Fatal(ErrorKind::kTypeMismatch);
          if (datum.overflow) Report(ErrorKind::kOverflow, KB_PC() - 1);
          *++n = datum.number;
          break;
        }
        case Op::kReadS:
          if (data_ >= p_->data.size()) Fatal(ErrorKind::kOutOfData);
          *++s = p_->data[data_++].text;
          break;
        case Op::kRestore:
          data_ = static_cast<std::size_t>(in.a);
          break;
        case Op::kDim: {
          Array& array = arrays_[static_cast<std::size_t>(in.a)];
          if (array.allocated) Fatal(ErrorKind::kArrayDimensionedTwice);
          std::vector<std::int64_t> bounds;
          n -= in.b;
          for (int k = 1; k <= in.b; ++k) {
            const double rounded = std::floor(n[k] + 0.5);
            // Checked before the cast, so out-of-range or NaN bounds never reach int64.
            if (!(rounded >= -1 && rounded <= 4e18)) Fatal(ErrorKind::kArrayTooLarge);
            bounds.push_back(static_cast<std::int64_t>(rounded));
          }
          Allocate(static_cast<std::size_t>(in.a), bounds);
          break;
        }
        case Op::kDimStatic:
          Dimensioned(in.a);
          break;
        case Op::kCls:
          m_->Cls();
          break;
        case Op::kBeep:
          m_->Beep();
          KB_KEEP_TOPS();
          CheckStop();
          break;
        case Op::kClick:
          m_->Click(*n--);
          KB_KEEP_TOPS();
          CheckStop();
          break;
        case Op::kSound: {
          // Below the popped area lie in.b frequencies, then the duration, then the wave set.
          n -= in.b + 2;
          std::vector<double> frequencies(n + 1, n + 1 + in.b);
          m_->Sound(frequencies, n[in.b + 1], n[in.b + 2]);
          KB_KEEP_TOPS();
          CheckStop();
          break;
        }
        case Op::kRandomize:
          m_->Randomize();
          break;
      }
    }
#undef KB_CHECK
#undef KB_JUMP
#undef KB_KEEP_TOPS
  } catch (const RunError& error) {
    // KB_PC() at the throw locates the failing instruction. Allocation failures become
    // kOutOfMemory.
    return Stopped(error.kind, KB_PC());
  } catch (const std::bad_alloc&) {
    return Stopped(ErrorKind::kOutOfMemory, KB_PC());
  } catch (const std::length_error&) {
    return Stopped(ErrorKind::kOutOfMemory, KB_PC());
  }
#undef KB_PC
  return outcome;
}

RunOutcome RunBasicProgram(const CompiledProgram& program, BasicMachine& machine, const RunLimits& limits) {
  // A new Vm for each call, so nothing carries over from an earlier run. It starts at instruction
  // 0.
  Vm vm;
  vm.Start(program);
  return vm.Execute(machine, limits, 0);
}

}  // namespace kalvera::basic

#pragma once
// The compiled form of a program: one flat array of instructions with
// variables resolved to slots and line targets to instruction indices.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "basic/basic_program.h"

namespace kalvera::basic {

// Numbers live on a stack of doubles, strings on a stack of strings. "_C"
// forms take a constant in d, "_V" forms a variable's slot in a.
enum class Op : std::uint16_t {
  kPushC,
  kPushV,
  kPushSC,
  kPushSV,
  kPushOverflowC,  // a constant too large: reported when it is used, as the standard asks
  kStoreV,
  kStoreSV,
  kSetVC,  // kSetVC: variable a = d
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,
  kMod,
  kIDiv,
  kAnd,
  kOr,
  kEq,
  kNe,
  kLt,
  kGt,
  kLe,
  kGe,
  kAddC,
  kSubC,
  kMulC,
  kDivC,
  kEqC,
  kNeC,
  kLtC,
  kGtC,
  kLeC,
  kGeC,
  kAddV,
  kSubV,
  kMulV,
  kDivV,
  kEqV,
  kNeV,
  kLtV,
  kGtV,
  kLeV,
  kGeV,
  kNeg,
  kNot,
  kConcat,
  kSEq,
  kSNe,
  kSLt,
  kSGt,
  kSLe,
  kSGe,
  // Functions.
  kAbs,
  kAtn,
  kCos,
  kExp,
  kInt,
  kLog,
  kSgn,
  kSin,
  kSqr,
  kTan,
  kRnd,
  kRndArg,
  kLen,
  kMid2,
  kMid3,
  kLeft,
  kRight,
  kChr,
  kAsc,
  kVal,
  kStr,
  kInstr2,
  kInstr3,
  kInkey,
  kPeek,
  // Arrays: b subscripts below the value; kALoad1/kAStore1 take one.
  kALoad,
  kAStore,
  kSALoad,
  kSAStore,
  kALoad1,
  kAStore1,
  // Control.
  kJump,
  kJumpFalse,
  kJumpTrue,
  kGosub,
  kReturn,
  kOnGoto,
  kOnGosub,
  kFor,   // stack: first, limit, step; a the variable, t where to go when it runs no pass
  kNext,  // a the variable, or -1 for the innermost
  kCallFn,
  kReturnFn,
  kEnd,
  kStop,
  // Statements.
  kPrintN,
  kPrintS,
  kPrintComma,
  kPrintTab,
  kPrintEnd,   // kPrintEnd: b the separator
  kInputLine,  // a the prompt (a string constant, -1 none), t the types ("NS..." a string constant)
  kInputN,
  kInputS,
  kReadN,
  kReadS,
  kRestore,
  kDim,        // a the array, b bounds on the stack
  kDimStatic,  // a the array, with bounds of constants: allocated unless it is
  kCls,
  kBeep,
  kClick,
  kSound,
  kRandomize,
};

struct Instruction {
  Op op;
  std::uint16_t b = 0;
  std::int32_t a = 0;
  std::int32_t t = 0;
  double d = 0;
};

struct ArrayInfo {
  std::string name;
  bool is_string = false;
  int dimensions = 0;
  // Upper bounds from a DIM of constants, applied before the run; empty when
  // the array is dimensioned when its DIM runs, or on first use (10).
  std::vector<std::int64_t> static_bounds;
  std::int64_t dim_line = 0;
};

struct FunctionInfo {
  std::string name;
  std::int32_t entry = -1;
  bool is_string = false;
  std::vector<std::int32_t> params;  // slots
  std::vector<bool> param_is_string;
  std::int64_t line = 0;
  int number_stack = 0;  // what its body needs of the stacks
  int string_stack = 0;
};

struct Datum {
  std::string text;
  double number = 0;
  bool is_number = false;
  bool overflow = false;
};

struct StatementPosition {
  std::int32_t pc;
  std::int64_t line;
};

struct LineText {
  std::int64_t number;
  std::string text;
};

struct CompiledProgram {
  std::vector<Instruction> code;
  std::vector<std::string> strings;
  std::vector<StatementPosition> positions;  // by pc, for the line of an error
  std::vector<LineText> lines;               // by number
  // Each line's first datum (for RESTORE n), by number.
  std::vector<std::pair<std::int64_t, std::int32_t>> line_data;
  int number_variables = 0;
  int string_variables = 0;
  std::vector<std::string> number_names, string_names;
  std::vector<ArrayInfo> arrays;
  int option_base = 0;
  std::vector<Datum> data;
  std::vector<std::vector<std::int32_t>> on_tables;
  std::vector<FunctionInfo> functions;
  int number_stack = 0;  // the deepest any statement goes
  int string_stack = 0;

  std::int64_t LineAt(std::int32_t pc) const;
};

}  // namespace kalvera::basic

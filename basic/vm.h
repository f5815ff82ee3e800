#pragma once
// The run loop and what a run leaves behind: the variables, the arrays, the
// loops and subroutines still open and the place where it stopped, so that
// the command line can go on after STOP (CONT) and run typed statements on
// the variables of the last run.
#include <cstdint>
#include <string>
#include <vector>

#include "basic/basic_machine.h"
#include "basic/basic_program.h"
#include "basic/compiled_program.h"

namespace kalvera::basic {

class Vm {
 public:
  struct Array {
    bool allocated = false;
    std::int64_t base = 0;
    std::vector<std::int64_t> extents;  // elements per dimension
    std::vector<double> numbers;
    std::vector<std::string> strings;
  };

  // Fresh variables laid out for the program, nothing open (RUN).
  void Start(const CompiledProgram& program);
  // The variables kept by name for a program laid out another way (a changed
  // program, or the program with typed statements added after it). The open
  // loops and subroutines stay only when the old layout is the start of the
  // new one, since they name slots and instructions.
  void Adopt(const CompiledProgram& program);
  // Runs the program last given to Start or Adopt from the instruction pc
  // until END, STOP, an error or a stop the machine asks for.
  RunOutcome Execute(BasicMachine& machine, const RunLimits& limits, std::int32_t pc);

  // After Execute: whether it ended at STOP or a stop request, and where it
  // goes on then (the statement after STOP, the one a stop came before).
  bool Stopped() const { return stopped_; }
  std::int32_t ResumePc() const { return resume_pc_; }
  // The instruction the last run ended on (END, STOP or the one that failed).
  std::int32_t EndPc() const { return end_pc_; }
  // The ongoing PRINT statement's text, when a stop came in its middle.
  std::string& PrintBuffer() { return print_; }
  // The loops and subroutines left open, gone (their instructions are of a
  // program that changed).
  void ForgetControl();

 private:
  struct ForFrame {
    std::int32_t variable;
    std::int32_t body;
    double limit;
    double step;
  };
  struct GosubFrame {
    std::int32_t return_pc;
    std::int32_t for_height;
  };
  struct FunctionFrame {
    std::int32_t return_pc;
    std::int32_t function;
  };

  [[noreturn]] static void Fatal(ErrorKind kind);
  void Report(ErrorKind kind, std::int32_t pc) { m_->Report(ErrorMessage(kind, p_->LineAt(pc))); }
  // Every few jumps: the step limit and the stop request; a stop there goes
  // on at the jump's target with the stacks as they stand.
  void Poll(std::int32_t target, const double* n, const std::string* s);
  void Grant();
  // A long string copied costs as much as many jumps: each 4 KB counts as
  // one, so that a loop of big copies still looks at the stop request often.
  void Charge(std::size_t bytes) { ticks_ -= static_cast<int>(bytes >> 12); }
  void CheckStop();
  void Allocate(std::size_t index, const std::vector<std::int64_t>& bounds);
  // The array, made with its bounds (or 10 each) when first used. In the
  // header, as the run loop needs it inline.
  Array& Dimensioned(std::int32_t slot) {
    Array& array = arrays_[static_cast<std::size_t>(slot)];
    if (!array.allocated) [[unlikely]]
      AllocateOnFirstUse(slot);
    return array;
  }
  void AllocateOnFirstUse(std::int32_t slot);
  // The element's index from the subscripts.
  std::size_t Element(Array& array, const double* subscripts, int count) {
    std::int64_t index = 0;
    for (int i = 0; i < count; ++i) {
      // The standard rounds a subscript to the nearest integer.
      const double rounded = subscripts[i] + 0.5;
      const auto extent = array.extents[static_cast<std::size_t>(i)];
      const double offset = rounded - static_cast<double>(array.base);
      if (!(offset >= 0.0 && offset < static_cast<double>(extent))) [[unlikely]] {
        Fatal(ErrorKind::kSubscriptOutOfRange);
      }
      index = index * extent + static_cast<std::int64_t>(offset);
    }
    return static_cast<std::size_t>(index);
  }
  void CheckLength(std::size_t size) const {
    if (size > limits_.string_bytes) Fatal(ErrorKind::kStringTooLong);
  }
  // A string stored over another: the bytes of all stored strings are held
  // to their limit.
  void CountStrings(const std::string& old_value, const std::string& new_value) {
    string_bytes_ += static_cast<std::int64_t>(new_value.size()) - static_cast<std::int64_t>(old_value.size());
    if (string_bytes_ > limits_.all_strings_bytes) Fatal(ErrorKind::kOutOfMemory);
  }
  // The outcome of a run ended by an error or a stop (kNone) at pc.
  RunOutcome Stopped(ErrorKind kind, std::int32_t pc);
  void ReadInput(std::int32_t prompt, std::int32_t types, std::int32_t pc);
  void PadTo(std::size_t column);
  // Room on the stacks for the program's deepest statement above the tops.
  void ReserveStacks();

  const CompiledProgram* p_ = nullptr;
  BasicMachine* m_ = nullptr;
  RunLimits limits_;
  std::vector<double> numbers_;
  std::vector<std::string> strings_;
  std::vector<Array> arrays_;
  std::int64_t elements_ = 0;
  std::int64_t string_bytes_ = 0;
  std::vector<ForFrame> fors_;
  std::vector<GosubFrame> gosubs_;
  std::vector<FunctionFrame> calls_;
  std::vector<double> saved_numbers_;
  std::vector<std::string> saved_strings_;
  std::vector<double> number_stack_;
  std::vector<std::string> string_stack_;
  // Where the stacks' tops are when a run starts (above what a stopped run
  // left on them, so that typed statements do not overwrite it).
  std::size_t number_top_ = 0;
  std::size_t string_top_ = 0;
  std::size_t stop_number_top_ = 0;  // where they stood when a stop was looked for
  std::size_t stop_string_top_ = 0;
  std::string print_;
  std::size_t data_ = 0;
  std::vector<double> input_numbers_;
  std::vector<std::string> input_strings_;
  std::size_t input_number_ = 0, input_string_ = 0;
  std::int64_t steps_left_ = -1;
  int ticks_ = 0;
  int granted_ = 0;
  // Set when a stop request is seen: where the run goes on.
  std::int32_t stop_pc_ = -1;
  bool stopped_ = false;
  std::int32_t resume_pc_ = 0;
  std::int32_t end_pc_ = 0;
};

}  // namespace kalvera::basic

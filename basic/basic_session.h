#pragma once
// What outlives one RUN on the command line: the variables, for statements
// typed after it without a number (PRINT A), and the place where CONT goes on
// after STOP or a stop key.
#include <cstdint>
#include <memory>
#include <string>

#include "basic/basic_machine.h"
#include "basic/basic_program.h"

namespace kalvera::basic {

class BasicSession {
 public:
  BasicSession();
  ~BasicSession();
  BasicSession(const BasicSession&) = delete;
  BasicSession& operator=(const BasicSession&) = delete;

  // RUN [line]: clears the variables and runs from the first line (or from_line;
  // a line that is not there is kUndefinedLine).
  RunOutcome Run(std::shared_ptr<const CompiledProgram> program, BasicMachine& machine, std::int64_t from_line = 0,
                 const RunLimits& limits = {});
  // CONT: goes on after a STOP or a stop key, where the run stopped, if the
  // program was not changed since. False when there is nothing to continue.
  bool CanContinue() const;
  RunOutcome Continue(BasicMachine& machine, const RunLimits& limits = {});
  // A statement line typed without a number ("PRINT 6*7", "A=5: PRINT A"), run
  // at once with the variables of the last run. GOTO and GOSUB to the
  // program's lines go into the program. Errors come back in the outcome with
  // line 0.
  RunOutcome Immediate(const std::string& statements, std::shared_ptr<const CompiledProgram> program,
                       BasicMachine& machine, const RunLimits& limits = {});
  // NEW, LOAD, a changed program: nothing to continue; the variables stay for
  // typed statements until the next RUN.
  void ForgetPlace();
  // NEW: variables gone too.
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kalvera::basic

#include "basic/basic_session.h"

#include <algorithm>
#include <new>

#include "basic/compiled_program.h"
#include "basic/compiler.h"
#include "basic/vm.h"

namespace kalvera::basic {

struct BasicSession::State {
  Vm vm;
  // The program the variables are laid out for (kept alive for the Vm).
  std::shared_ptr<const CompiledProgram> layout;
  // Where CONT goes on: the program that was running and its instruction.
  std::shared_ptr<const CompiledProgram> place;
  std::int32_t place_pc = 0;

  void Use(std::shared_ptr<const CompiledProgram> program) {
    vm.Adopt(*program);
    layout = std::move(program);
  }
  // After a run: a stop leaves a place to go on from.
  void Ended(const std::shared_ptr<const CompiledProgram>& program) {
    if (vm.Stopped()) {
      place = program;
      place_pc = vm.ResumePc();
    } else {
      place.reset();
    }
  }
};

BasicSession::BasicSession() : state_(std::make_unique<State>()) {}
BasicSession::~BasicSession() = default;

RunOutcome BasicSession::Run(std::shared_ptr<const CompiledProgram> program, BasicMachine& machine,
                             std::int64_t from_line, const RunLimits& limits) {
  State& state = *state_;
  state.place.reset();
  if (!program) return RunOutcome{};
  std::int32_t pc = 0;
  if (from_line != 0) {
    // Each line's first instruction; the last entry is the program's END.
    const auto& positions = program->positions;
    const auto last = positions.empty() ? positions.end() : std::prev(positions.end());
    const auto it = std::lower_bound(positions.begin(), last, from_line,
                                     [](const StatementPosition& p, std::int64_t line) { return p.line < line; });
    if (it == last || it->line != from_line) {
      return RunOutcome{RunOutcome::End::kError, ErrorKind::kUndefinedLine, from_line};
    }
    pc = it->pc;
  }
  state.vm.Start(*program);
  state.layout = program;
  const RunOutcome outcome = state.vm.Execute(machine, limits, pc);
  state.Ended(program);
  return outcome;
}

bool BasicSession::CanContinue() const { return state_->place != nullptr; }

RunOutcome BasicSession::Continue(BasicMachine& machine, const RunLimits& limits) {
  State& state = *state_;
  if (!state.place) return RunOutcome{};
  const std::shared_ptr<const CompiledProgram> program = state.place;
  state.Use(program);
  const RunOutcome outcome = state.vm.Execute(machine, limits, state.place_pc);
  state.Ended(program);
  return outcome;
}

RunOutcome BasicSession::Immediate(const std::string& statements, std::shared_ptr<const CompiledProgram> program,
                                   BasicMachine& machine, const RunLimits& limits) {
  State& state = *state_;
  // While a stopped run waits for CONT, the statements go after the program
  // it stopped in, so that its open loops and subroutines stay as they are.
  const CompiledProgram* base = state.place ? state.place.get() : program.get();
  std::shared_ptr<const CompiledProgram> extended;
  std::int32_t entry = 0;
  try {
    extended = CompileImmediate(base, statements, limits, entry);
  } catch (const BasicError& error) {
    return RunOutcome{RunOutcome::End::kError, error.kind(), 0};
  } catch (const std::bad_alloc&) {
    return RunOutcome{RunOutcome::End::kError, ErrorKind::kOutOfMemory, 0};
  }
  // A PRINT the stop came in the middle of goes on after CONT, not here.
  std::string unfinished = std::move(state.vm.PrintBuffer());
  state.vm.PrintBuffer().clear();
  state.Use(extended);
  const RunOutcome outcome = state.vm.Execute(machine, limits, entry);
  if (state.vm.Stopped()) {
    state.place = extended;
    state.place_pc = state.vm.ResumePc();
  } else if (state.vm.EndPc() < entry) {
    // Gone into the program (GOTO) and ended there: nothing to continue.
    state.place.reset();
  } else if (state.place) {
    state.vm.PrintBuffer() = std::move(unfinished);
  }
  return outcome;
}

void BasicSession::ForgetPlace() {
  state_->place.reset();
  state_->vm.ForgetControl();
  state_->vm.PrintBuffer().clear();
}

void BasicSession::Clear() {
  state_->place.reset();
  state_->layout.reset();
  state_->vm = Vm{};
}

}  // namespace kalvera::basic

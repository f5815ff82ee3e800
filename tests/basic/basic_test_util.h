#pragma once
// Runs a program's text on a RecordingMachine for the tables of cases.
#include <string>

#include "basic/basic_program.h"
#include "platform/cp1250.h"
#include "recording_machine.h"

namespace kalvera::basic::test {

struct Ran {
  RunOutcome outcome;
  std::string transcript;  // UTF-8
};

// Loads and runs; a load error comes back as "LOAD <message>" in the
// transcript with the outcome's error set.
inline Ran RunProgram(const std::string& source_utf8, RecordingMachine& machine, const RunLimits& limits = {}) {
  Ran ran;
  try {
    auto program = LoadBasicProgram(source_utf8, limits);
    ran.outcome = RunBasicProgram(*program, machine, limits);
  } catch (const BasicError& error) {
    ran.outcome.end = RunOutcome::End::kError;
    ran.outcome.error = error.kind();
    ran.outcome.line = error.line();
    ran.transcript = "LOAD " + Cp1250ToUtf8(ErrorMessage(error.kind(), error.line())) + "\n";
    return ran;
  }
  ran.transcript = Cp1250ToUtf8(machine.transcript);
  if (ran.outcome.end == RunOutcome::End::kError) {
    ran.transcript += "ERROR " + Cp1250ToUtf8(ErrorMessage(ran.outcome.error, ran.outcome.line)) + "\n";
  } else if (ran.outcome.end == RunOutcome::End::kInterrupted) {
    ran.transcript += Cp1250ToUtf8(InterruptedMessage(ran.outcome.line)) + "\n";
  }
  return ran;
}

inline Ran RunProgram(const std::string& source_utf8, const RunLimits& limits = {}) {
  RecordingMachine machine;
  return RunProgram(source_utf8, machine, limits);
}

}  // namespace kalvera::basic::test

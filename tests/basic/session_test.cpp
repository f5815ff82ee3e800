// What outlives one RUN on the command line: RUN from a line, CONT after STOP
// or a stop key, statements typed without a number on the variables of the
// last run, GOTO and GOSUB from them into the program.
#include <gtest/gtest.h>

#include <string>

#include "basic/basic_session.h"
#include "basic_test_util.h"
#include "platform/cp1250.h"

namespace kalvera::basic::test {
namespace {

using End = RunOutcome::End;

// One session and one machine live for the whole test, so variables, the place to continue and the
// transcript carry over between calls, as on a command line.
class Session : public testing::Test {
 protected:
  std::shared_ptr<const CompiledProgram> Program(const std::string& source) { return LoadBasicProgram(source); }
  // The transcript since the last call.
  std::string Printed() {
    // The machine holds Windows-1250 bytes. They are converted back to UTF-8, and the transcript
    // is cleared so each check sees only the newest output.
    std::string text = Cp1250ToUtf8(machine_.transcript);
    machine_.transcript.clear();
    return text;
  }
  RunOutcome Type(const std::string& statements, const std::shared_ptr<const CompiledProgram>& program) {
    // Typed text goes to the session as Windows-1250. A null program is allowed and means there is
    // no program to jump into.
    return session_.Immediate(Utf8ToCp1250(statements), program, machine_);
  }

  BasicSession session_;
  RecordingMachine machine_;
};

TEST_F(Session, RunStartsAtALineWithFreshVariables) {
  const auto program = Program("10 A = A + 1\n20 PRINT A\n30 PRINT \"end\"\n");
  // The first RUN makes A 1.
  EXPECT_EQ(session_.Run(program, machine_).end, End::kEnd);
  EXPECT_EQ(Printed(), " 1 \nend\n");
  EXPECT_EQ(session_.Run(program, machine_, 20).end, End::kEnd);
  EXPECT_EQ(Printed(), " 0 \nend\n") << "RUN 20: A is fresh again";
  const RunOutcome missing = session_.Run(program, machine_, 25);
  EXPECT_EQ(missing.end, End::kError);
  EXPECT_EQ(missing.error, ErrorKind::kUndefinedLine);
  EXPECT_EQ(missing.line, 25);
  EXPECT_EQ(Printed(), "");
  EXPECT_FALSE(session_.CanContinue());
}

TEST_F(Session, StopLeavesAPlaceThatContGoesOnFrom) {
  const auto program = Program(
      "10 FOR I = 1 TO 3\n20 GOSUB 100\n30 NEXT I\n40 PRINT \"done\"\n50 END\n"
      "100 PRINT I;\n110 IF I = 2 THEN STOP\n120 PRINT \"back\"\n130 RETURN\n");
  EXPECT_EQ(session_.Run(program, machine_).end, End::kEnd);
  // At I=2 the STOP leaves " 2 " on an open line. The run counts as kEnd, not as an error.
  EXPECT_EQ(Printed(), " 1 back\n 2 ");
  ASSERT_TRUE(session_.CanContinue());
  // The loop and the subroutine open at the STOP are still open, also after
  // statements with variables the program has not got.
  EXPECT_EQ(Type("X = I * 10: PRINT X", program).end, End::kEnd);
  EXPECT_EQ(Type("Y$ = \"y\": PRINT Y$; X", program).end, End::kEnd);
  EXPECT_EQ(Printed(), " 20 \ny 20 \n");
  ASSERT_TRUE(session_.CanContinue()) << "a typed statement keeps the place";
  // CONT resumes after the STOP inside the subroutine. "back" ends the open line, RETURN goes back
  // into the loop, and I=3 finishes it.
  EXPECT_EQ(session_.Continue(machine_).end, End::kEnd);
  EXPECT_EQ(Printed(), "back\n 3 back\ndone\n");
  EXPECT_FALSE(session_.CanContinue()) << "the program ended";
}

TEST_F(Session, AStopKeyLeavesThePlaceOfTheStatementAboutToRun) {
  struct Case {
    const char* name;
    const char* program;
    std::int64_t stop_at_poll;
    const char* before;
    const char* after;
  };
  // Each case stops at the first poll. "before" is what ran until then and "after" is what CONT
  // prints, so together they show the interrupted statement runs exactly once. In the INPUT case
  // the answer "1" is read before the stop, and CONT asks again and takes "42". The sum of 1..5000
  // is 12502500.
  const Case cases[] = {
      {"a backward jump: no pass lost or run twice", "10 N = N + 1\n20 IF N < 3000 THEN 10\n30 PRINT N\n", 1, "",
       " 3000 \n"},
      {"a loop's NEXT", "10 FOR I = 1 TO 5000\n20 S = S + I\n30 NEXT I\n40 PRINT S; I\n", 1, "", " 12502500  5001 \n"},
      {"a subroutine's RETURN", "10 FOR I = 1 TO 2000: GOSUB 50: NEXT I\n20 PRINT S\n30 END\n50 S = S + 1: RETURN\n", 1,
       "", " 2000 \n"},
      {"after a PRINT", "10 PRINT \"a\"\n20 PRINT \"b\"\n", 1, "a\n", "b\n"},
      {"INKEY$ in the middle of an expression", "10 A$ = \"x\" + INKEY$ + \"y\"\n20 PRINT A$\n", 1, "", "xky\n"},
      {"INPUT asks again", "10 INPUT A\n20 PRINT A * 2\n", 1, "? 1\n", "? 42\n 84 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own session and machine, so polls, keys and input lines start fresh
    // rather than coming from the fixture.
    BasicSession session;
    RecordingMachine machine;
    machine.keys = {"k"};
    machine.input_lines = {"1", "42"};
    machine.stop_at_poll = c.stop_at_poll;
    const RunOutcome stopped = session.Run(LoadBasicProgram(c.program), machine);
    EXPECT_EQ(stopped.end, End::kInterrupted);
    EXPECT_EQ(machine.transcript, c.before);
    ASSERT_TRUE(session.CanContinue());
    machine.transcript.clear();
    // Turning the stop off again lets CONT run the program to its end.
    machine.stop_at_poll = 0;
    EXPECT_EQ(session.Continue(machine).end, End::kEnd);
    EXPECT_EQ(machine.transcript, c.after);
  }
}

TEST_F(Session, TypedStatementsUseTheVariablesOfTheLastRun) {
  const auto program = Program("10 A = 6: B$ = \"kůň\": DIM C(3): C(2) = 7\n20 END\n");
  EXPECT_EQ(session_.Run(program, machine_).end, End::kEnd);
  EXPECT_EQ(Type("PRINT A * 7; B$; C(2)", program).end, End::kEnd);
  EXPECT_EQ(Printed(), " 42 kůň 7 \n");
  // Variables the program has not got are made and kept.
  EXPECT_EQ(Type("X = A + 1: FOR I = 1 TO 3: PRINT I;: NEXT I: PRINT", program).end, End::kEnd);
  EXPECT_EQ(Type("PRINT X; I", program).end, End::kEnd);
  EXPECT_EQ(Printed(), " 1  2  3 \n 7  4 \n");
  // A changed program keeps them by name until the next RUN.
  const auto changed = Program("10 PRINT B$; A\n20 X = 1\n");
  // ForgetPlace stands for an edit of the program. The variables survive it, found by name.
  session_.ForgetPlace();
  EXPECT_EQ(Type("PRINT A; B$; X", changed).end, End::kEnd);
  EXPECT_EQ(Printed(), " 6 kůň 7 \n");
  EXPECT_EQ(session_.Run(changed, machine_).end, End::kEnd);
  EXPECT_EQ(Type("PRINT A; X", changed).end, End::kEnd);
  EXPECT_EQ(Printed(), " 0 \n 0  1 \n");
  session_.Clear();
  // After Clear, and with no program, unknown variables read as 0 and "".
  EXPECT_EQ(Type("PRINT X; \"-\"; B$; \"-\"", nullptr).end, End::kEnd);
  EXPECT_EQ(Printed(), " 0 --\n") << "NEW clears them";
}

TEST_F(Session, TypedGotoAndGosubGoIntoTheProgram) {
  const auto program = Program("10 PRINT \"ten\"\n20 PRINT \"twenty\"\n30 END\n100 PRINT \"sub\";: RETURN\n");
  EXPECT_EQ(Type("GOTO 20", program).end, End::kEnd);
  EXPECT_EQ(Printed(), "twenty\n");
  EXPECT_EQ(Type("GOSUB 100: PRINT \" back\"", program).end, End::kEnd);
  EXPECT_EQ(Printed(), "sub back\n");
  // Each GOSUB inside the typed FOR loop returns into the typed line.
  EXPECT_EQ(Type("FOR K = 1 TO 2: GOSUB 100: NEXT K: PRINT", program).end, End::kEnd);
  EXPECT_EQ(Printed(), "subsub\n");
}

TEST_F(Session, ErrorsOfTypedStatementsHaveNoLineAndThoseOfTheProgramTheirs) {
  const auto program = Program("10 PRINT 1\n20 PRINT SQR(-1)\n");
  struct Case {
    const char* typed;
    ErrorKind error;
    std::int64_t line;
  };
  const Case cases[] = {
      {"PRINT (", ErrorKind::kSyntax, 0},
      {"PRINT SQR(-4)", ErrorKind::kNegativeSquareRoot, 0},
      {"GOTO 15", ErrorKind::kUndefinedLine, 0},
      {"RETURN", ErrorKind::kReturnWithoutGosub, 0},
      {"GOTO 20", ErrorKind::kNegativeSquareRoot, 20},
      {"A$ = 1", ErrorKind::kTypeMismatch, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const RunOutcome outcome = Type(c.typed, program);
    EXPECT_EQ(outcome.end, End::kError);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.line, c.line);
  }
  EXPECT_EQ(Type("PRINT 6 * 7", nullptr).end, End::kEnd) << "without a program";
  EXPECT_EQ(Type("GOTO 10", nullptr).error, ErrorKind::kUndefinedLine);
}

TEST_F(Session, ContIsRefusedWhenThereIsNothingToContinue) {
  const auto program = Program("10 PRINT 1\n20 STOP\n30 PRINT 3\n");
  EXPECT_FALSE(session_.CanContinue()) << "nothing run yet";
  session_.Run(program, machine_);
  ASSERT_TRUE(session_.CanContinue());
  session_.ForgetPlace();  // the program changed
  EXPECT_FALSE(session_.CanContinue());
  // A refused CONT still ends as kEnd, but runs nothing.
  EXPECT_EQ(session_.Continue(machine_).end, End::kEnd);
  EXPECT_EQ(Printed(), " 1 \n") << "nothing run by a refused CONT";

  session_.Run(program, machine_);
  ASSERT_TRUE(session_.CanContinue());
  // The typed GOTO runs on to the program's end, and that removes the place left by the STOP.
  EXPECT_EQ(Type("GOTO 30", program).end, End::kEnd);
  EXPECT_FALSE(session_.CanContinue()) << "the typed GOTO ran the program to its end";

  session_.Run(Program("10 PRINT SQR(-1)\n"), machine_);
  EXPECT_FALSE(session_.CanContinue()) << "after an error";
  session_.Run(program, machine_);
  session_.Clear();
  EXPECT_FALSE(session_.CanContinue()) << "after NEW";
}

TEST_F(Session, AStopInATypedStatementGoesOnInIt) {
  const auto program = Program("10 PRINT \"in\";\n20 STOP\n30 PRINT \"out\";: RETURN\n");
  EXPECT_EQ(Type("GOSUB 10: PRINT \" back\"", program).end, End::kEnd);
  EXPECT_EQ(Printed(), "in");
  ASSERT_TRUE(session_.CanContinue());
  EXPECT_EQ(session_.Continue(machine_).end, End::kEnd);
  EXPECT_EQ(Printed(), "out back\n");
}

}  // namespace
}  // namespace kalvera::basic::test

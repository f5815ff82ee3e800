// The errors of the machine's BASIC: programs refused when read (the first
// bad line named), the exceptions of the standard that are reported and let
// the run go on, those that end it, and the limits that keep a program from
// crashing or eating memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/resource_localizer.h"
#include "basic_test_util.h"

namespace kalvera::basic::test {
namespace {

// One row of a load-error table. The line expected is a BASIC line number for some kinds, such as
// a duplicated number, and a count of lines in the file for others, such as a line without a
// number. It is 0 when no line is named.
struct ErrorCase {
  const char* name;
  std::string program;
  ErrorKind kind;
  std::int64_t line;
};

// Names are compared rather than kinds so that a failure prints readable text. A program that
// loads counts as a failure of its own, and its text is cut to 200 characters in the message.
void ExpectLoadErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadBasicProgram(c.program);
      ADD_FAILURE() << "loaded: " << c.program.substr(0, 200);
    } catch (const BasicError& error) {
      EXPECT_EQ(ErrorName(error.kind()), ErrorName(c.kind));
      EXPECT_EQ(error.line(), c.line);
    }
  }
}

TEST(BasicErrors, ProgramsThatCannotBeReadAreRefusedNamingTheFirstBadLine) {
  ExpectLoadErrors({
      {"empty file", "", ErrorKind::kNotAProgram, 0},
      {"only blank lines", "\n  \r\n\n", ErrorKind::kNotAProgram, 0},
      {"text without numbers", "Dear reader,\nthis is a letter.\n", ErrorKind::kNotAProgram, 0},
      {"NUL bytes", std::string("10 PRINT 1\n20 PRINT \"\0\"\n", 22), ErrorKind::kNotAProgram, 0},
      {"a later line without a number (counted in the file)", "10 PRINT 1\n\nPRINT 2\n", ErrorKind::kLineWithoutNumber,
       3},
      {"a line number twice", "10 PRINT 1\n20 PRINT 2\n10 PRINT 3\n", ErrorKind::kLineNumberTwice, 10},
      {"line number 0", "0 PRINT 1\n", ErrorKind::kLineNumberOutOfRange, 1},
      {"line number of 400 digits", "10 PRINT\n" + std::string(400, '9') + " PRINT 1\n",
       ErrorKind::kLineNumberOutOfRange, 2},
      {"line number over 999999999", "1000000000 PRINT 1\n", ErrorKind::kLineNumberOutOfRange, 1},
      {"syntax", "10 PRINT 1\n20 PRINT (1\n30 PRINT )\n", ErrorKind::kSyntax, 20},
      {"unknown statement", "10 FROBNICATE\n", ErrorKind::kSyntax, 10},
      {"unclosed string", "10 PRINT \"ABC\n", ErrorKind::kSyntax, 10},
      {"a character that starts nothing", "10 PRINT 1 # 2\n", ErrorKind::kSyntax, 10},
      {"undefined GOTO target", "10 GOTO 20\n30 END\n", ErrorKind::kUndefinedLine, 10},
      {"undefined target in ON", "10 ON X GOSUB 10,40\n", ErrorKind::kUndefinedLine, 10},
      {"undefined target before a syntax error", "10 GOTO 99\n20 PRINT (\n", ErrorKind::kUndefinedLine, 10},
      {"syntax error before an undefined target", "10 PRINT (\n20 GOTO 99\n", ErrorKind::kSyntax, 10},
      {"type mismatch", "10 A=\"X\"\n", ErrorKind::kTypeMismatch, 10},
      {"string minus", "10 PRINT \"A\"-\"B\"\n", ErrorKind::kTypeMismatch, 10},
      {"FOR without NEXT", "10 FOR I=1 TO 2\n20 PRINT I\n", ErrorKind::kForWithoutNext, 10},
      {"undefined function", "10 PRINT FNX(1)\n", ErrorKind::kUndefinedFunction, 10},
      {"function with the wrong count", "10 DEF FNA(X)=X\n20 PRINT FNA(1,2)\n", ErrorKind::kSyntax, 20},
      {"array with two numbers of dimensions", "10 A(1)=1\n20 A(1,2)=2\n", ErrorKind::kSyntax, 20},
      {"DIM twice", "10 DIM A(5)\n20 DIM A(6)\n", ErrorKind::kArrayDimensionedTwice, 20},
      {"OPTION BASE after an array", "10 DIM A(5)\n20 OPTION BASE 1\n", ErrorKind::kSyntax, 20},
      {"deep parentheses", "10 PRINT " + std::string(300, '(') + "1" + std::string(300, ')') + "\n",
       ErrorKind::kExpressionTooDeep, 10},
      {"IF inside IF without end",
       "10 " +
           [] {
             // Nests 6000 IF ... THEN clauses on one line, enough for the load to be refused as
             // too deep before PRINT is reached.
             std::string line;
             for (int i = 0; i < 6000; ++i) line += "IF 1 THEN ";
             return line;
           }() +
           "PRINT\n",
       ErrorKind::kExpressionTooDeep, 10},
      {"deep unary minus", "10 PRINT " + std::string(5000, '-') + "1\n", ErrorKind::kExpressionTooDeep, 10},
      {"a line too long", "10 PRINT 1\n20 REM " + std::string(100000, 'x') + "\n", ErrorKind::kLineTooLong, 20},
      {"100 MB of one line", "10 REM " + std::string(100 * 1024 * 1024, 'x'), ErrorKind::kLineTooLong, 10},
      {"too many lines",
       [] {
         std::string text;
         // Each line is only a number with no statement. The 1000001st line crosses the line-count
         // limit and is the one reported.
         for (int i = 1; i <= 1000001; ++i) text += std::to_string(i) + "\n";
         return text;
       }(),
       ErrorKind::kProgramTooLarge, 1000001},
      {"too many bytes",
       [] {
         std::string text;
         const std::string rem = " REM " + std::string(60000, 'x') + "\n";
         for (int i = 1; i <= 1200; ++i) text += std::to_string(i) + rem;
         return text;
       }(),
       ErrorKind::kProgramTooLarge, 1119},
  });
}

TEST(BasicErrors, ACharacterOutsideWindows1250IsNamedWithItsLine) {
  ExpectLoadErrors({
      {"a Greek letter in UTF-8", "10 PRINT \"A\"\n20 PRINT \"\xCE\xB1\"\n", ErrorKind::kCharacterOutsideCodePage, 20},
  });
  // Czech in UTF-8 and in Windows-1250 reads the same.
  const std::string utf8 = "10 PRINT \"Příliš žluťoučký kůň\"\n";
  // The same Czech text is given once as UTF-8 and once converted to Windows-1250, and both
  // produce the same transcript.
  EXPECT_EQ(RunProgram(utf8).transcript, "Příliš žluťoučký kůň\n");
  EXPECT_EQ(RunProgram(Utf8ToCp1250(utf8)).transcript, "Příliš žluťoučký kůň\n");
}

struct RunCase {
  const char* name;
  const char* program;
  const char* transcript;
};

// The transcript from RunProgram includes the ERROR or interrupt line it appends, so each row
// checks the output and the ending in a single string.
void RunCases(const std::vector<RunCase>& cases) {
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunProgram(c.program).transcript, c.transcript) << c.program;
  }
}

TEST(BasicErrors, ExceptionsThatAreReportedLetTheRunGoOnWithTheStandardsValue) {
  // A reported exception writes a [REPORT ...] line and the run continues with a substitute value.
  // Division by zero, MOD by zero, overflow and zero to a negative power give the largest double
  // with the sign. A TAB below 1 gives 1.
  RunCases({
      {"division by zero gives the largest number with the sign", "10 PRINT 1/0\n20 PRINT -1/0\n30 PRINT \"ON\"\n",
       "[REPORT Dělení nulou na řádku 10]\n 1.79769313486232E+308 \n[REPORT Dělení nulou na řádku 20]\n"
       "-1.79769313486232E+308 \nON\n"},
      {"overflow", "10 X=1E300*1E10: PRINT X\n", "[REPORT Přetečení na řádku 10]\n 1.79769313486232E+308 \n"},
      {"overflow of EXP", "10 PRINT EXP(1000)\n", "[REPORT Přetečení na řádku 10]\n 1.79769313486232E+308 \n"},
      {"zero to a negative power", "10 PRINT 0^-1\n",
       "[REPORT Nula na záporný exponent na řádku 10]\n 1.79769313486232E+308 \n"},
      {"TAB below 1 is 1", "10 PRINT TAB(0);\"X\"\n", "[REPORT TAB menší než 1 na řádku 10]\nX\n"},
      {"MOD by zero", "10 PRINT 5 MOD 0\n", "[REPORT Dělení nulou na řádku 10]\n 1.79769313486232E+308 \n"},
  });
}

TEST(BasicErrors, ExceptionsThatEndTheRun) {
  // Each of these stops at the failing line and prints nothing afterwards. An error inside a DEF
  // function names the line of the DEF, 10, not the line that called it. An undimensioned array
  // accepts indices up to 10.
  RunCases({
      {"square root of a negative", "10 PRINT 1\n20 PRINT SQR(-1)\n30 PRINT 2\n",
       " 1 \nERROR Odmocnina ze záporného čísla na řádku 20\n"},
      {"log of zero", "10 PRINT LOG(0)\n", "ERROR Logaritmus nekladného čísla na řádku 10\n"},
      {"negative to a fractional power", "10 PRINT (-8)^(1/3)\n",
       "ERROR Záporné číslo na neceločíselný exponent na řádku 10\n"},
      {"subscript out of range", "10 DIM A(5)\n20 A(6)=1\n", "ERROR Index mimo rozsah na řádku 20\n"},
      {"subscript below the base", "10 OPTION BASE 1\n20 PRINT A(0)\n", "ERROR Index mimo rozsah na řádku 20\n"},
      {"undimensioned beyond 10", "10 PRINT A(11)\n", "ERROR Index mimo rozsah na řádku 10\n"},
      {"RETURN without GOSUB", "10 RETURN\n", "ERROR RETURN bez GOSUB na řádku 10\n"},
      {"NEXT without FOR", "10 NEXT I\n", "ERROR NEXT bez FOR na řádku 10\n"},
      {"out of data", "10 READ A,B\n20 DATA 1\n", "ERROR Došla data na řádku 10\n"},
      {"reading a string into a number", "10 READ A\n20 DATA ABC\n", "ERROR Nesouhlasí typ na řádku 10\n"},
      {"ON index out of range", "10 ON 3 GOTO 10,20\n20 END\n", "ERROR Index ON mimo rozsah na řádku 10\n"},
      {"ON index zero", "10 ON 0 GOSUB 10\n", "ERROR Index ON mimo rozsah na řádku 10\n"},
      {"CHR$ of 256", "10 PRINT CHR$(256)\n", "ERROR Nepřípustný argument funkce na řádku 10\n"},
      {"ASC of nothing", "10 PRINT ASC(\"\")\n", "ERROR Nepřípustný argument funkce na řádku 10\n"},
      {"DIM run twice", "10 FOR I=1 TO 2: N=3: DIM A(N): NEXT I\n", "ERROR Pole rozměřeno podruhé na řádku 10\n"},
      {"DIM after the first use", "10 A(1)=1\n20 N=5: DIM A(N)\n", "ERROR Pole rozměřeno podruhé na řádku 20\n"},
      {"an error inside a function names the DEF", "10 DEF FNL(X)=LOG(X)\n20 PRINT FNL(0)\n",
       "ERROR Logaritmus nekladného čísla na řádku 10\n"},
  });
}

TEST(BasicErrors, LimitsEndTheProgramWithAMessage) {
  // A resource limit is reported as an error at the line where it is crossed, and output printed
  // before it, such as BEFORE, is kept.
  RunCases({
      {"endless GOSUB recursion", "10 GOSUB 10\n", "ERROR Příliš mnoho vnořených GOSUB na řádku 10\n"},
      {"a huge DIM", "10 PRINT \"BEFORE\"\n20 DIM A(100000,100000)\n", "BEFORE\nERROR Příliš velké pole na řádku 20\n"},
      {"a huge DIM at run time", "10 N=1E15: DIM A(N)\n", "ERROR Příliš velké pole na řádku 10\n"},
      {"arrays together over the limit", "10 DIM A(10000000), B(10000000)\n", "ERROR Příliš velké pole na řádku 10\n"},
      {"a string doubled in a loop", "10 A$=\"X\"\n20 A$=A$+A$: GOTO 20\n",
       "ERROR Příliš dlouhý řetězec na řádku 20\n"},
      {"FOR loops opened without end", "10 GOSUB 20\n20 FOR I=1 TO 2: GOSUB 20: NEXT I\n",
       "ERROR Příliš mnoho vnořených GOSUB na řádku 20\n"},
      {"strings of an array filling memory",
       "10 DIM A$(1000)\n20 A$=\"X\"\n30 FOR I=1 TO 20: A$=A$+A$: NEXT I\n40 FOR I=0 TO 1000: A$(I)=A$: NEXT I\n",
       "ERROR Nedostatek paměti na řádku 40\n"},
      {"a function calling itself", "10 DEF FNR(X)=FNR(X+1)\n20 PRINT FNR(1)\n",
       "ERROR Příliš mnoho vnořených volání funkce na řádku 10\n"},
  });
}

TEST(BasicErrors, NestedForLoopsHaveTheirLimit) {
  RunLimits limits;
  limits.for_depth = 3;
  const Ran ran = RunProgram(
      "10 FOR A=1 TO 2: FOR B=1 TO 2: FOR C=1 TO 2: FOR D=1 TO 2\n20 NEXT D: NEXT C: NEXT B: NEXT A\n", limits);
  EXPECT_EQ(ran.transcript, "ERROR Příliš mnoho vnořených FOR na řádku 10\n");
}

TEST(BasicErrors, TheStepLimitEndsAnEndlessLoop) {
  RunLimits limits;
  // The step limit stops the endless loop, and the line expected is 20, the GOTO.
  limits.step_limit = 100000;
  const Ran ran = RunProgram("10 A=A+1\n20 GOTO 10\n", limits);
  EXPECT_EQ(ran.outcome.error, ErrorKind::kStepLimit);
  EXPECT_EQ(ran.outcome.line, 20);
}

TEST(BasicErrors, AStopRequestEndsAnEndlessLoopWithItsLine) {
  RecordingMachine machine;
  // The machine asks for a stop on its third poll. polls must then be exactly 3, so the run ends
  // at the first poll that asks to stop.
  machine.stop_at_poll = 3;
  const Ran ran = RunProgram("10 GOTO 10\n", machine);
  EXPECT_EQ(ran.outcome.end, RunOutcome::End::kInterrupted);
  EXPECT_EQ(ran.outcome.line, 10);
  EXPECT_EQ(ran.transcript, "Přerušeno na řádku 10\n");
  EXPECT_EQ(machine.polls, 3);
}

TEST(BasicErrors, ALoopOfLongStringCopiesLooksAtTheStopRequestOften) {
  RecordingMachine machine;
  machine.stop_at_poll = 2;
  const Ran ran = RunProgram(
      "10 A$=\"X\": FOR I=1 TO 20: A$=A$+A$: NEXT I\n20 N=N+1: B$=A$: IF N<1500 THEN 20\n30 PRINT N\n", machine);
  EXPECT_EQ(ran.outcome.end, RunOutcome::End::kInterrupted);
  EXPECT_EQ(ran.outcome.line, 20);
}

TEST(BasicErrors, AStopRequestIsSeenRightAfterAnEmptyInkey) {
  RecordingMachine machine;
  machine.stop_at_poll = 1;
  const Ran ran = RunProgram("10 PRINT \"WAIT\"\n20 A$=INKEY$: IF A$=\"\" THEN 20\n", machine);
  EXPECT_EQ(ran.outcome.end, RunOutcome::End::kInterrupted);
  EXPECT_EQ(ran.outcome.line, 10);  // seen right after the PRINT, which may have waited for speech
  RecordingMachine later;
  later.stop_at_poll = 2;
  const Ran waiting = RunProgram("10 PRINT \"WAIT\"\n20 A$=INKEY$: IF A$=\"\" THEN 20\n", later);
  EXPECT_EQ(waiting.outcome.line, 20);
  EXPECT_EQ(later.inkey_calls, 1);
}

TEST(BasicErrors, MessagesInTheInterfaceLanguage) {
  // LanguageBase is global, so it is saved here and put back so that other tests keep their
  // language.
  const std::int32_t saved = LanguageBase;
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(Cp1250ToUtf8(ErrorMessage(ErrorKind::kSyntax, 120)), "Chyba syntaxe na řádku 120");
  EXPECT_EQ(Cp1250ToUtf8(InterruptedMessage(10)), "Přerušeno na řádku 10");
  EXPECT_EQ(Cp1250ToUtf8(ErrorMessage(ErrorKind::kNotAProgram, 0)), "Soubor není program");
  LanguageBase = kEnglishLanguage;
  EXPECT_EQ(ErrorMessage(ErrorKind::kSyntax, 120), "Syntax error in line 120");
  EXPECT_EQ(InterruptedMessage(10), "Interrupted in line 10");
  LanguageBase = kSlovakLanguage;
  EXPECT_EQ(Cp1250ToUtf8(ErrorMessage(ErrorKind::kDivisionByZero, 5)), "Delenie nulou na riadku 5");
  EXPECT_EQ(Cp1250ToUtf8(InterruptedMessage(10)), "Prerušené na riadku 10");
  LanguageBase = saved;
  // Every kind has a name of its own in each language.
  for (std::int32_t language : {kCzechLanguage, kEnglishLanguage, kSlovakLanguage}) {
    LanguageBase = language;
    // Covers every kind by number from kNotAProgram to kFunctionTooDeep; none of them may share
    // the name of kNone.
    for (int k = static_cast<int>(ErrorKind::kNotAProgram); k <= static_cast<int>(ErrorKind::kFunctionTooDeep); ++k) {
      EXPECT_NE(ErrorName(static_cast<ErrorKind>(k)), ErrorName(ErrorKind::kNone)) << k;
    }
  }
  LanguageBase = saved;
}

TEST(BasicErrors, StrangeFilesNeverCrash) {
  // Bytes of every kind, lines of every length: each is refused or runs
  // within the step limit.
  RunLimits limits;
  limits.step_limit = 10000;
  // A fixed seed makes the 2000 generated programs the same on every run, so a crash reproduces.
  // The linear congruential step wraps modulo 2^32 on the unsigned type.
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const char* pieces[] = {"10 ", "PRINT ",       "GOTO 10", "(",  ")",        "A$",         "\"",
                          ":",   "FOR I=1 TO 9", "NEXT",    "\n", "GOSUB 10", "RETURN",     "DIM A(3)",
                          "A(",  "1E999",        "-",       "^",  "ELSE",     "IF 1 THEN ", ","};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Each program has up to 39 pieces. About one in five is a random byte, so NUL and bytes
    // outside the code page also occur.
    const int length = static_cast<int>(next() % 40);
    for (int i = 0; i < length; ++i) {
      if (next() % 5 == 0) {
        text += static_cast<char>(next() & 0xFF);
      } else {
        text += pieces[next() % (sizeof pieces / sizeof pieces[0])];
      }
    }
    RecordingMachine machine;
    // Input lines are supplied so that a run that asks for input has something to read. Only the
    // return of the call is required; its result is not checked.
    machine.input_lines = {"1", "x"};
    RunProgram(text, machine, limits);
  }
}

}  // namespace
}  // namespace kalvera::basic::test

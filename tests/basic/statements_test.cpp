// The statements of the machine's BASIC: programs and their transcripts, one
// table per statement or group, from the sections of the Minimal BASIC
// standard and the language's extensions.
#include <gtest/gtest.h>

#include <vector>

#include "basic_test_util.h"

namespace kalvera::basic::test {
namespace {

// One program paired with the transcript expected after running it to its end.
struct Case {
  const char* name;
  const char* program;
  const char* transcript;
};

// SCOPED_TRACE names the failing case, and the program text is added to the failure message.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunProgram(c.program).transcript, c.transcript) << c.program;
  }
}

// "123456789" leaves the column at 9, and the comma pads to 16. In the TAB cases, TAB(6) puts "C"
// at 0-based column 5, so TAB counts columns from 1. TAB(2.5) rounds to 3. After TAB(75), "A" ends
// at column 75, and the next zone would be 80, so the comma ends the line instead of padding.
TEST(BasicStatements, PrintJoinsItemsAndPadsZonesAndTabs) {
  RunCases({
      {"numbers have a sign place and a space after", "10 PRINT 1;-2;3.5\n", " 1 -2  3.5 \n"},
      {"strings join", "10 PRINT \"A\";\"B\"\n20 PRINT \"C\"\n", "AB\nC\n"},
      {"empty line", "10 PRINT\n20 PRINT \"X\"\n", "\nX\n"},
      {"items without separator join", "10 PRINT \"A\" 1 \"B\"\n", "A 1 B\n"},
      {"comma pads to the next zone", "10 PRINT \"123456789\",1\n", "123456789        1 \n"},
      {"comma from column 0", "10 PRINT ,\"X\"\n", "        X\n"},
      {"comma at a zone start goes to the next", "10 PRINT \"12345678\",\"X\"\n", "12345678        X\n"},
      {"trailing semicolon stays", "10 PRINT \"A\";\n20 PRINT \"B\"\n", "AB\n"},
      {"trailing comma: the machine pads", "10 PRINT \"A\",\n20 PRINT \"B\"\n", "A       B\n"},
      {"TAB to a column", "10 PRINT \"AB\";TAB(6);\"C\"\n", "AB   C\n"},
      {"TAB counts from the machine's column", "10 PRINT \"AB\";\n20 PRINT TAB(4);\"C\"\n", "AB C\n"},
      {"TAB behind the column starts a new line", "10 PRINT \"ABCDEF\";TAB(3);\"X\"\n", "ABCDEF\n  X\n"},
      {"TAB rounds", "10 PRINT TAB(2.5);\"X\"\n", "  X\n"},
      {"question mark is PRINT", "10 ? \"Q\"\n", "Q\n"},
      {"comma past the last zone ends the line", "10 PRINT TAB(75);\"A\",\"B\"\n",
       "                                                                          A\nB\n"},
  });
}

TEST(BasicStatements, PrintCallsTheMachineOncePerStatementWithItsSeparator) {
  RecordingMachine machine;
  RunProgram("10 PRINT \"A\";1,\"B\"\n20 PRINT \"C\";\n30 PRINT \"D\",\n40 PRINT\n", machine);
  // The interpreter joins the items and applies any comma inside the statement itself. "A 1 " is 4
  // columns, padded to 8 before "B". Only the trailing separator is passed on: 0 for none, 1 for
  // ';', 2 for ','.
  const std::vector<std::pair<std::string, int>> expected = {{"A 1     B", 0}, {"C", 1}, {"D", 2}, {"", 0}};
  EXPECT_EQ(machine.prints, expected);
}

// -2^2 is -(2^2) = -4, and 2^3^2 is (2^3)^2 = 64. 5.9 AND 7 gives 5, so 5.9 becomes 5 before the
// bitwise AND. -7 MOD 3 is -1 and 7.5 MOD 2 is 1.5. -7\2 gives -3.
TEST(BasicStatements, LetAndExpressions) {
  RunCases({
      {"LET and without", "10 LET A=2\n20 B=A*3\n30 PRINT A;B\n", " 2  6 \n"},
      {"unary minus below power", "10 PRINT -2^2;2^-1;(-2)^2\n", "-4  .5  4 \n"},
      {"power is left to right", "10 PRINT 2^3^2\n", " 64 \n"},
      {"precedence", "10 PRINT 2+3*4-6/2;(2+3)*4\n", " 11  20 \n"},
      {"comparisons are -1 and 0", "10 PRINT 1<2;1>2;2=2;2<>2;1<=1;2>=3\n", "-1  0 -1  0 -1  0 \n"},
      {"AND OR NOT bitwise", "10 PRINT 12 AND 10;12 OR 3;NOT 0;NOT -1;5.9 AND 7\n", " 8  15 -1  0  5 \n"},
      {"logic on comparisons", "10 A=5\n20 PRINT A>1 AND A<9;A<1 OR A>9;NOT A=5\n", "-1  0  0 \n"},
      {"MOD and integer division", "10 PRINT 7 MOD 3;-7 MOD 3;7.5 MOD 2;7\\2;-7\\2\n", " 1 -1  1.5  3 -3 \n"},
      {"long names", "10 SCORE1=4: SCORE2=5\n20 PRINT SCORE1+SCORE2\n", " 9 \n"},
      {"keywords in any case", "10 let a=1: Print a: pRiNt \"x\"\n", " 1 \nx\n"},
      {"variables start at zero and empty", "10 PRINT X;\"[\";X$;\"]\"\n", " 0 []\n"},
  });
}

// "Z"<"Á" holds because Á is a Windows-1250 byte above 127, and ASC("Š") is that byte, 138. MID$
// with start 0 acts like start 1. A start past the end gives "". MID$(A$,2.9,1.9) gives "A", the
// second character alone.
TEST(BasicStatements, Strings) {
  RunCases({
      {"join and compare", "10 A$=\"AB\"+\"C\"\n20 PRINT A$;A$=\"ABC\";A$<\"ABD\";\"B\">\"AB\"\n", "ABC-1 -1 -1 \n"},
      {"compare by Windows-1250 bytes", "10 PRINT \"Z\"<\"Á\";\"a\">\"Z\"\n", "-1 -1 \n"},
      {"LEN LEFT$ RIGHT$",
       "10 A$=\"KALVERA\"\n20 PRINT LEN(A$);LEFT$(A$,3);\"|\";RIGHT$(A$,3);\"|\";LEFT$(A$,0);RIGHT$(A$,99)\n",
       " 7 KAL|ERA|KALVERA\n"},
      {"MID$ by the runtime's rules",
       "10 A$=\"KALVERA\"\n20 PRINT "
       "MID$(A$,2,3);\"|\";MID$(A$,5);\"|\";MID$(A$,0,2);\"|\";MID$(A$,9,1);\"|\";MID$(A$,2.9,1.9)\n",
       "ALV|ERA|KA||A\n"},
      {"CHR$ ASC", "10 PRINT CHR$(65);ASC(\"a\");ASC(\"Š\")\n", "A 97  138 \n"},
      {"VAL", "10 PRINT VAL(\" 12.5xyz\");VAL(\"abc\");VAL(\"-1E3\")\n", " 12.5  0 -1000 \n"},
      {"STR$ without spaces", "10 PRINT \"[\";STR$(5);\"][\";STR$(-2.5);\"][\";STR$(0.5);\"]\"\n", "[5][-2.5][.5]\n"},
      {"INSTR",
       "10 PRINT INSTR(\"KALVERA\",\"A\");INSTR(3,\"KALVERA\",\"A\");INSTR(\"KALVERA\",\"X\");INSTR(\"AB\",\"\")\n",
       " 2  7  0  1 \n"},
      {"the game's message", "10 N=6\n20 PRINT \"Město má \" + STR$(N) + \" písmen.\"\n", "Město má 6 písmen.\n"},
      {"string arrays", "10 DIM N$(3)\n20 N$(1)=\"A\": N$(3)=N$(1)+\"B\"\n30 PRINT N$(3);N$(2);\"|\"\n", "AB|\n"},
  });
}

// ELSE binds to the innermost IF. Once a THEN line number is given, the rest of the line is
// skipped whether the condition holds or not.
TEST(BasicStatements, IfThenElse) {
  RunCases({
      {"THEN line", "10 IF 1 THEN 30\n20 PRINT \"NO\"\n30 PRINT \"YES\"\n", "YES\n"},
      {"false THEN line goes on", "10 IF 0 THEN 30\n20 PRINT \"NEXT\"\n30 END\n", "NEXT\n"},
      {"GOTO form", "10 IF 2>1 GOTO 30\n20 PRINT \"NO\"\n30 PRINT \"YES\"\n", "YES\n"},
      {"THEN statements", "10 IF 1 THEN PRINT \"A\": PRINT \"B\"\n20 PRINT \"C\"\n", "A\nB\nC\n"},
      {"false skips the rest of the line", "10 IF 0 THEN PRINT \"A\": PRINT \"B\"\n20 PRINT \"C\"\n", "C\n"},
      {"ELSE statements", "10 IF 0 THEN PRINT \"A\" ELSE PRINT \"B\": PRINT \"C\"\n", "B\nC\n"},
      {"ELSE line", "10 IF 0 THEN 20 ELSE 30\n20 PRINT \"A\"\n30 PRINT \"B\"\n", "B\n"},
      {"ELSE of the inner IF", "10 IF 1 THEN IF 0 THEN PRINT \"A\" ELSE PRINT \"B\"\n", "B\n"},
      {"string condition", "10 A$=\"X\"\n20 IF A$=\"X\" THEN PRINT \"SAME\"\n", "SAME\n"},
      {"after THEN line the rest is skipped", "10 IF 0 THEN 30: PRINT \"NO\"\n20 PRINT \"A\"\n30 END\n", "A\n"},
  });
}

TEST(BasicStatements, GotoGosubOn) {
  RunCases({
      {"GOTO and GO TO", "10 GOTO 30\n20 PRINT \"NO\"\n30 GO TO 50\n40 PRINT \"NO\"\n50 PRINT \"END\"\n", "END\n"},
      {"GOSUB RETURN to the next statement",
       "10 GOSUB 100: PRINT \"BACK\"\n20 GO SUB 100\n30 END\n100 PRINT \"SUB\"\n110 RETURN\n", "SUB\nBACK\nSUB\n"},
      {"recursion", "10 N=3: GOSUB 100: END\n100 PRINT N;: N=N-1\n110 IF N>0 THEN GOSUB 100\n120 RETURN\n",
       " 3  2  1 "},
      {"ON GOTO rounds", "10 X=1.6\n20 ON X GOTO 100,200\n100 PRINT 1: END\n200 PRINT 2\n", " 2 \n"},
      {"ON GOSUB",
       "10 FOR I=1 TO 3: ON I GOSUB 100,200,300: NEXT I: END\n100 PRINT \"A\";: RETURN\n200 PRINT \"B\";: RETURN\n300 "
       "PRINT \"C\": RETURN\n",
       "ABC\n"},
      {"lines run in number order", "30 PRINT \"C\"\n10 PRINT \"A\"\n20 PRINT \"B\"\n", "A\nB\nC\n"},
      {"END in the middle", "10 PRINT 1\n20 END\n30 PRINT 2\n", " 1 \n"},
      {"STOP ends", "10 PRINT 1\n20 STOP\n30 PRINT 2\n", " 1 \n"},
      {"running off the last line ends", "10 PRINT \"LAST\"\n", "LAST\n"},
  });
}

TEST(BasicStatements, ForNext) {
  RunCases({
      {"counts and leaves one past", "10 FOR I=1 TO 3: PRINT I;: NEXT I: PRINT I\n", " 1  2  3  4 \n"},
      {"STEP down", "10 FOR I=10 TO 1 STEP -3: PRINT I;: NEXT I: PRINT I\n", " 10  7  4  1 -2 \n"},
      {"fractional step", "10 FOR X=0 TO 1 STEP .25: PRINT X;: NEXT X\n", " 0  .25  .5  .75  1 "},
      {"no pass runs nothing", "10 FOR I=5 TO 1: PRINT \"NO\": NEXT I: PRINT \"AFTER\";I\n", "AFTER 5 \n"},
      {"no pass over several lines", "10 FOR I=5 TO 1\n20 PRINT \"NO\"\n30 NEXT I\n40 PRINT \"AFTER\"\n", "AFTER\n"},
      {"limit and step read once", "10 N=3: FOR I=1 TO N: N=1: PRINT I;: NEXT I\n", " 1  2  3 "},
      {"nested and NEXT of two", "10 FOR I=1 TO 2: FOR J=1 TO 2: PRINT I*10+J;: NEXT J, I\n", " 11  12  21  22 "},
      {"bare NEXT", "10 FOR I=1 TO 2: PRINT I;: NEXT\n", " 1  2 "},
      {"jumping out and in again",
       "10 FOR K=1 TO 3\n20 FOR I=1 TO 9: IF I=2 THEN 40\n30 NEXT I\n40 NEXT K: PRINT I;K\n", " 2  4 \n"},
      {"NEXT of an outer loop closes the inner", "10 FOR I=1 TO 2: FOR J=1 TO 5: NEXT I: PRINT J\n", " 1 \n"},
      {"an inner loop without a NEXT of its own runs no pass",
       "10 PRINT \"START\"\n20 FOR I=1 TO 2: FOR J=5 TO 1: PRINT \"NO\"\n30 NEXT I: PRINT \"AFTER\"\n",
       "START\nAFTER\n"},
      {"RETURN closes loops of the subroutine",
       "10 FOR I=1 TO 2: GOSUB 100: NEXT I: PRINT \"OK\": END\n100 FOR J=1 TO 5: IF J=2 THEN RETURN\n110 NEXT J\n",
       "OK\n"},
  });
}

TEST(BasicStatements, ArraysDimAndOptionBase) {
  RunCases({
      {"one dimension without DIM has 0..10", "10 FOR I=0 TO 10: A(I)=I*I: NEXT I\n20 PRINT A(0);A(10)\n",
       " 0  100 \n"},
      {"DIM and two dimensions", "10 DIM B(2,3)\n20 B(2,3)=7: B(1,2)=5\n30 PRINT B(2,3);B(1,2);B(0,0)\n",
       " 7  5  0 \n"},
      {"DIM with an expression", "10 N=4: DIM C(N)\n20 C(4)=1: PRINT C(4)\n", " 1 \n"},
      {"subscripts round", "10 A(2)=5: PRINT A(1.5);A(2.4)\n", " 5  5 \n"},
      {"OPTION BASE 1", "10 OPTION BASE 1\n20 DIM A(3)\n30 A(1)=1: A(3)=3: PRINT A(1)+A(3)\n", " 4 \n"},
      {"a DIM of constants holds before it runs", "10 GOTO 30\n20 DIM A(20)\n30 A(15)=1: PRINT A(15)\n", " 1 \n"},
      {"array and variable of one name", "10 A=1: A(1)=2: PRINT A;A(1)\n", " 1  2 \n"},
      {"three dimensions", "10 DIM T(2,2,2)\n20 T(1,2,1)=8: PRINT T(1,2,1);T(2,1,1)\n", " 8  0 \n"},
  });
}

TEST(BasicStatements, ReadDataRestore) {
  RunCases({
      {"numbers and strings",
       "10 READ A,B$,C$,D\n20 PRINT A;B$;\"|\";C$;\"|\";D\n30 DATA 1,\"X, Y\",  PLAIN TEXT  ,-2E2\n",
       " 1 X, Y|PLAIN TEXT|-200 \n"},
      {"DATA anywhere, in line order", "10 DATA 1\n20 READ A,B,C: PRINT A;B;C\n30 DATA 2: PRINT \"HERE\"\n40 DATA 3\n",
       " 1  2  3 \nHERE\n"},
      {"RESTORE", "10 READ A: RESTORE: READ B: PRINT A;B\n20 DATA 7,8\n", " 7  7 \n"},
      {"RESTORE to a line", "10 RESTORE 40: READ A: PRINT A\n20 DATA 1\n40 DATA 4\n", " 4 \n"},
      {"a number read as a string keeps its text", "10 READ A$: PRINT A$\n20 DATA 1.50\n", "1.50\n"},
      {"into an array", "10 FOR I=1 TO 3: READ Z(I): NEXT I: PRINT Z(1);Z(2);Z(3)\n20 DATA 4,5,6\n", " 4  5  6 \n"},
  });
}

// A parameter shadows a variable of the same name only inside the function. A DEF applies even
// before its line runs.
TEST(BasicStatements, DefFn) {
  RunCases({
      {"one parameter", "10 DEF FNS(X)=X*X\n20 PRINT FNS(3);FNS(FNS(2))\n", " 9  16 \n"},
      {"no parameter reads variables", "10 DEF FNA=B+1\n20 B=4: PRINT FNA\n", " 5 \n"},
      {"parameter hides the variable and leaves it", "10 X=7: DEF FNF(X)=X+1\n20 PRINT FNF(1);X\n", " 2  7 \n"},
      {"several and strings", "10 DEF FNJ$(A$,N)=LEFT$(A$,N)+\"!\"\n20 PRINT FNJ$(\"HELLO\",2)\n", "HE!\n"},
      {"used before its line", "10 PRINT FNT(2)\n20 DEF FNT(Y)=Y*10\n", " 20 \n"},
  });
}

// A non-number, too few or too many values each make the interpreter report and ask again. Running
// out of input ends the run with an error that follows the open prompt on the same line.
TEST(BasicStatements, InputReadsLinesAndAsksAgain) {
  struct InputCase {
    const char* name;
    const char* program;
    std::vector<std::string> lines;
    const char* transcript;
  };
  const std::vector<InputCase> cases = {
      {"two numbers", "10 INPUT A,B\n20 PRINT A+B\n", {"3,4"}, "? 3,4\n 7 \n"},
      {"prompt",
       "10 INPUT \"NAME\";N$\n20 PRINT \"HELLO \";N$\n",
       {"  Jan Novak  "},
       "NAME?   Jan Novak  \nHELLO Jan Novak\n"},
      {"not a number asks again",
       "10 INPUT A\n20 PRINT A*2\n",
       {"abc", "12"},
       "? abc\n[REPORT Chybný vstup, zadejte znovu na řádku 10]\n? 12\n 24 \n"},
      {"too few asks again",
       "10 INPUT A,B\n20 PRINT A;B\n",
       {"1", "1,2"},
       "? 1\n[REPORT Chybný vstup, zadejte znovu na řádku 10]\n? 1,2\n 1  2 \n"},
      {"too many asks again",
       "10 INPUT A\n20 PRINT A\n",
       {"1,2", "3"},
       "? 1,2\n[REPORT Chybný vstup, zadejte znovu na řádku 10]\n? 3\n 3 \n"},
      {"quoted with a comma", "10 INPUT A$,B\n20 PRINT A$;B\n", {"\"A, B\",5"}, "? \"A, B\",5\nA, B 5 \n"},
      {"an array element", "10 I=2: INPUT X(I)\n20 PRINT X(2)\n", {"9"}, "? 9\n 9 \n"},
      {"no more input ends the run", "10 INPUT A\n20 PRINT A\n", {}, "? ERROR Konec vstupu na řádku 10\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingMachine machine;
    // Lines are queued as Windows-1250, the encoding the interpreter reads, so "Jan Novak" keeps
    // its spaces as typed.
    for (const auto& line : c.lines) machine.input_lines.push_back(Utf8ToCp1250(line));
    EXPECT_EQ(RunProgram(c.program, machine).transcript, c.transcript);
  }
}

TEST(BasicStatements, InputPromptIsOnePrintThatStays) {
  RecordingMachine machine;
  machine.input_lines = {"5"};
  RunProgram("10 INPUT \"N\";A\n", machine);
  ASSERT_FALSE(machine.prints.empty());
  // The prompt and "? " go out as one Print with separator 1, so the echoed answer follows on the
  // same line.
  EXPECT_EQ(machine.prints[0], (std::pair<std::string, int>{"N? ", 1}));
}

// PEEK(258) gives 2, the low byte of 258, under the recording machine's memory image. With nothing
// queued, RND and RND(1) give .5 and RND(0) gives .25.
TEST(BasicStatements, MachineStatements) {
  RunCases({
      {"SOUND with several frequencies", "10 SOUND 440,880,100,2\n20 SOUND 300,50,1\n",
       "[SOUND 440,880 100 2]\n[SOUND 300 50 1]\n"},
      {"CLICK BEEP CLS RANDOMIZE", "10 CLICK 3: BEEP: CLS: RANDOMIZE\n", "[CLICK 3]\n[BEEP]\n[CLS]\n[RANDOMIZE]\n"},
      {"PEEK", "10 PRINT PEEK(258)\n", " 2 \n"},
      {"RND and RND(x)", "10 PRINT RND;RND(1);RND(0)\n", " .5  .5  .25 \n"},
      {"REM and apostrophe", "10 REM PRINT 1\n20 PRINT 2 ' PRINT 3\n30 ' nothing\n", " 2 \n"},
      {"remarks and DATA hold any character",
       "10 REM # \"odd\n20 PRINT 1 ' @ \"\n30 DATA #1, @\n40 READ A$,B$: PRINT A$;B$\n", " 1 \n#1@\n"},
  });
}

TEST(BasicStatements, InkeyTakesKeysInTurnThenEmpty) {
  RecordingMachine machine;
  machine.keys = {"a", "", "b"};
  const Ran ran = RunProgram(
      "10 A$=INKEY$: IF A$=\"\" THEN 10\n20 PRINT A$;\n30 B$=INKEY$: IF B$=\"\" THEN 30\n40 PRINT B$;\n"
      "50 C$=INKEY$: PRINT \"[\";C$;\"]\"\n",
      machine);
  EXPECT_EQ(ran.transcript, "ab[]\n");
  EXPECT_EQ(machine.inkey_calls, 4);
}

TEST(BasicStatements, RndTakesTheMachinesDraws) {
  RecordingMachine machine;
  machine.rnd_values = {0.1, 0.99};
  // RND(1) and plain RND each take the next queued value: INT(0.1*10) = 1 and INT(0.99*10) = 9.
  EXPECT_EQ(RunProgram("10 PRINT INT(RND(1)*10);INT(RND*10)\n", machine).transcript, " 1  9 \n");
}

TEST(BasicStatements, SourceLineGivesTheLineAsRead) {
  const auto program = LoadBasicProgram("10 PRINT \"Ahoj\"\r\n20  GOTO 10\n");
  // The CR before the LF is dropped and the double space is kept. A line that does not exist gives
  // "".
  EXPECT_EQ(SourceLine(*program, 20), "20  GOTO 10");
  EXPECT_EQ(SourceLine(*program, 15), "");
}

}  // namespace
}  // namespace kalvera::basic::test

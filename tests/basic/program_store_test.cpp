// The program typed on the command line: lines stored in number order whether
// they parse or not, LIST and DELETE ranges, RENUM with its targets, a file
// loaded over it.
#include "basic/program_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basic/basic_program.h"
#include "basic/source_text.h"
#include "platform/cp1250.h"
#include "recording_machine.h"

namespace kalvera::basic::test {
namespace {

// Each line is turned from UTF-8 into the code page and entered. The results of Enter are ignored
// and anything it throws passes up.
ProgramStore StoreOf(const std::vector<std::string>& typed) {
  ProgramStore store;
  for (const std::string& line : typed) store.Enter(Utf8ToCp1250(line));
  return store;
}

std::string SourceUtf8(const ProgramStore& store) { return Cp1250ToUtf8(store.Source()); }

// Line numbers only, in the order List returned them.
std::vector<std::int64_t> Numbers(const std::vector<StoredLine>& lines) {
  std::vector<std::int64_t> numbers;
  for (const StoredLine& line : lines) numbers.push_back(line.number);
  return numbers;
}

// Gives kNone when nothing is thrown, so the same helper checks success too. An exception other
// than BasicError passes through.
ErrorKind ThrownKind(const std::function<void()>& action) {
  try {
    action();
  } catch (const BasicError& error) {
    return error.kind();
  }
  return ErrorKind::kNone;
}

TEST(ProgramStore, EnterKeepsNumberOrderReplacesAndANumberAloneDeletes) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    const char* source;
  };
  const Case cases[] = {
      {"in number order", {"30 PRINT 3", "10 PRINT 1", "20 PRINT 2"}, "10 PRINT 1\n20 PRINT 2\n30 PRINT 3\n"},
      {"the same number replaces", {"10 PRINT 1", "10 PRINT 11"}, "10 PRINT 11\n"},
      {"a number alone deletes", {"10 PRINT 1", "20 PRINT 2", "10"}, "20 PRINT 2\n"},
      {"a number and blanks deletes", {"10 PRINT 1", "20 PRINT 2", "20   "}, "10 PRINT 1\n"},
      {"deleting a line that is not there", {"10 PRINT 1", "15"}, "10 PRINT 1\n"},
      {"leading zeros and blanks go", {"  010 PRINT 1"}, "10 PRINT 1\n"},
      {"the rest stays as typed", {"10print   \"a  b\"  "}, "10print   \"a  b\"  \n"},
      {"a pasted line end stays one line", {"10 PRINT 1\n20 PRINT 2\r"}, "10 PRINT 1 20 PRINT 2 \n"},
      {"Czech text", {"10 PRINT \"Žluťoučký kůň\""}, "10 PRINT \"Žluťoučký kůň\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SourceUtf8(StoreOf(c.typed)), c.source);
  }
}

TEST(ProgramStore, ALineThatDoesNotParseIsStoredAndItsErrorReturned) {
  struct Case {
    const char* line;
    ErrorKind error;
    const char* expected;
  };
  // A line is stored even when it does not parse, and Enter returns its error with the expected
  // token, empty when no single token is named. An undefined target, an unmatched FOR or NEXT, and
  // an undefined FN are left to RUN.
  const Case cases[] = {
      {"10 PRINT 1", ErrorKind::kNone, ""},
      {"10 PRINT (1", ErrorKind::kSyntax, ")"},
      {"10 LET A 5", ErrorKind::kSyntax, "="},
      {"10 IF A PRINT 1", ErrorKind::kSyntax, "THEN"},
      {"10 FOR I=1 5", ErrorKind::kSyntax, "TO"},
      {"10 PRINT 1 2 +", ErrorKind::kSyntax, ""},
      {"10 A$=5", ErrorKind::kTypeMismatch, ""},
      {"10 PRINT \"open", ErrorKind::kSyntax, ""},
      // Faults of the whole program are said at RUN, not here.
      {"10 GOTO 500", ErrorKind::kNone, ""},
      {"10 FOR I=1 TO 5", ErrorKind::kNone, ""},
      {"10 NEXT I", ErrorKind::kNone, ""},
      {"10 PRINT FNA(1)", ErrorKind::kNone, ""},
      // Any character of the code page after REM, ' and DATA.
      {"10 REM é #1 \"", ErrorKind::kNone, ""},
      {"10 PRINT 1 ' ů", ErrorKind::kNone, ""},
      {"10 DATA é, #, \"a,b\"", ErrorKind::kNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramStore store;
    store.Enter("5 PRINT 0");
    const ProgramStore::Entered entered = store.Enter(Utf8ToCp1250(c.line));
    EXPECT_EQ(entered.number, 10);
    EXPECT_FALSE(entered.deleted);
    EXPECT_EQ(entered.error, c.error);
    EXPECT_EQ(entered.expected, c.expected);
    // value_or gives a readable failure when the line was not stored.
    EXPECT_EQ(Cp1250ToUtf8(store.Line(10).value_or("<none>")), c.line) << "stored all the same";
    EXPECT_TRUE(store.Changed());
  }
}

// The characters after REM and in DATA, quoted or not, reach the output unchanged when the program
// runs.
TEST(ProgramStore, ARemarkOrDataOfAnyCharacterRuns) {
  ProgramStore store = StoreOf({"10 REM é", "20 READ A$, B$: PRINT A$; B$", "30 DATA é#, \"ů\"", "40 END"});
  RecordingMachine machine;
  // The recording machine keeps what PRINT wrote in its transcript, in the code page.
  const RunOutcome outcome = RunBasicProgram(*store.Compile(), machine);
  EXPECT_EQ(outcome.end, RunOutcome::End::kEnd);
  EXPECT_EQ(Cp1250ToUtf8(machine.transcript), "é#ů\n");
}

TEST(ProgramStore, EnterRefusesWhatCannotBeALineAndChangesNothing) {
  ProgramStore store = StoreOf({"10 PRINT 1"});
  // Marked as saved, so the check of Changed shows that a refused line changes nothing.
  store.MarkSaved();
  // Numbers must lie from 1 to 999999999. Four hundred nines still give the range error and are
  // not taken as an overflow. The last line is longer than kMaxLineBytes by its number, the quotes
  // and PRINT.
  const std::pair<std::string, ErrorKind> cases[] = {
      {"0 PRINT 1", ErrorKind::kLineNumberOutOfRange},
      {"1000000000 PRINT 1", ErrorKind::kLineNumberOutOfRange},
      {std::string(400, '9') + " PRINT 1", ErrorKind::kLineNumberOutOfRange},
      {"PRINT 1", ErrorKind::kLineWithoutNumber},
      {"20 PRINT \"" + std::string(kMaxLineBytes, 'x') + "\"", ErrorKind::kLineTooLong},
  };
  for (const auto& [typed, kind] : cases) {
    SCOPED_TRACE(typed.substr(0, 30));
    EXPECT_EQ(ThrownKind([&] { store.Enter(typed); }), kind);
    EXPECT_EQ(store.Source(), "10 PRINT 1\n");
    EXPECT_FALSE(store.Changed());
  }
  EXPECT_EQ(ThrownKind([&] { store.Enter("999999999 END"); }), ErrorKind::kNone) << "the highest number";
}

// Both ends are included, a range that ends between lines takes what lies inside it, and from
// above to gives nothing.
TEST(ProgramStore, ListAndDeleteTakeRanges) {
  const std::vector<std::string> program = {"10 A=1", "20 A=2", "30 A=3", "40 A=4", "50 A=5"};
  struct Case {
    std::int64_t from, to;
    std::vector<std::int64_t> listed;
  };
  const Case cases[] = {
      {1, 999999999, {10, 20, 30, 40, 50}},  // LIST
      {30, 30, {30}},                        // LIST 30
      {20, 40, {20, 30, 40}},                // LIST 20-40
      {25, 45, {30, 40}},                    // ends between lines
      {1, 20, {10, 20}},                     // LIST -20
      {40, 999999999, {40, 50}},             // LIST 40-
      {35, 35, {}},                          // a line that is not there
      {40, 20, {}},                          // backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
    ProgramStore store = StoreOf(program);
    EXPECT_EQ(Numbers(store.List(c.from, c.to)), c.listed);
    // Marked as saved after the List, so Changed shows only what Delete did: true when it removed
    // a line, false when it removed none.
    store.MarkSaved();
    EXPECT_EQ(store.Delete(c.from, c.to), c.listed.size());
    EXPECT_TRUE(store.List(c.from, c.to).empty());
    EXPECT_EQ(store.Count(), program.size() - c.listed.size());
    EXPECT_EQ(store.Changed(), !c.listed.empty());
  }
  ProgramStore store = StoreOf(program);
  // StoredLine.text holds the whole line with its number, and Line gives nullopt for a number that
  // is not stored.
  EXPECT_EQ(store.List(20, 20).at(0).text, "20 A=2");
  EXPECT_EQ(store.Line(30), "30 A=3");
  EXPECT_EQ(store.Line(35), std::nullopt);
}

TEST(ProgramStore, RenumberMakesEveryTargetFollow) {
  struct Case {
    const char* name;
    std::vector<std::string> program;
    std::int64_t start, step;
    const char* source;
  };
  // Targets after GOTO, GOSUB, GO TO and GO SUB in any case, THEN, ELSE, every number of an ON
  // list and RESTORE follow their lines, keeping the spacing as typed. Strings, REM, ' and DATA up
  // to its colon are not touched. Targets that do not exist keep their numbers, and lines that do
  // not parse are renumbered too. For example, 5, 6, 7 with 10 and 10 become 10, 20, 30, so GOSUB
  // 7 becomes GOSUB 30.
  const Case cases[] = {
      {"GOTO and GOSUB", {"5 GOSUB 7", "6 GOTO 5", "7 RETURN"}, 10, 10, "10 GOSUB 30\n20 GOTO 10\n30 RETURN\n"},
      {"GO TO and GO SUB in any case",
       {"1 go to 3", "2 Go  Sub 3", "3 END"},
       100,
       5,
       "100 go to 110\n105 Go  Sub 110\n110 END\n"},
      {"THEN and ELSE with numbers, IF ... GOTO",
       {"1 IF A THEN 3 ELSE 2", "2 IF A GOTO 1", "3 IF A THEN PRINT 2 ELSE 1"},
       10,
       10,
       "10 IF A THEN 30 ELSE 20\n20 IF A GOTO 10\n30 IF A THEN PRINT 2 ELSE 10\n"},
      {"an ON list",
       {"1 ON X GOTO 2, 3 ,1", "2 ON X GOSUB 3,2", "3 ON X GO TO 1,3"},
       10,
       10,
       "10 ON X GOTO 20, 30 ,10\n20 ON X GOSUB 30,20\n30 ON X GO TO 10,30\n"},
      {"RESTORE n",
       {"1 RESTORE 2: READ A", "2 DATA 1, 2", "3 RESTORE"},
       10,
       10,
       "10 RESTORE 20: READ A\n20 DATA 1, 2\n30 RESTORE\n"},
      {"numbers in strings, remarks and DATA stay",
       {"1 PRINT \"GOTO 2\": GOTO 2", "2 REM GOTO 1", "3 DATA GOTO 1: GOTO 1", "4 PRINT 1 ' GOTO 3"},
       10,
       10,
       "10 PRINT \"GOTO 2\": GOTO 20\n20 REM GOTO 1\n30 DATA GOTO 1: GOTO 10\n40 PRINT 1 ' GOTO 3\n"},
      {"numbers of expressions stay",
       {"1 A = 2 + 3: PRINT 1E2; A2: FOR I = 1 TO 3: NEXT I", "2 PRINT 2"},
       10,
       10,
       "10 A = 2 + 3: PRINT 1E2; A2: FOR I = 1 TO 3: NEXT I\n20 PRINT 2\n"},
      {"a target that does not exist stays", {"1 GOTO 7", "2 GOSUB 2"}, 10, 10, "10 GOTO 7\n20 GOSUB 20\n"},
      {"a line that does not parse follows too",
       {"1 GOTO 2 +", "2 PRINT (", "3 THEN 2"},
       10,
       10,
       "10 GOTO 20 +\n20 PRINT (\n30 THEN 20\n"},
      {"up to the highest number",
       {"1 GOTO 2", "2 GOTO 1"},
       999999998,
       1,
       "999999998 GOTO 999999999\n999999999 GOTO 999999998\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramStore store = StoreOf(c.program);
    store.MarkSaved();
    store.Renumber(c.start, c.step);
    EXPECT_EQ(SourceUtf8(store), c.source);
    EXPECT_TRUE(store.Changed());
  }
}

// With start 1000 and step 7, the lines become 1000, 1007 and so on up to 1056. The ON, RESTORE,
// THEN and ELSE targets must still reach the same code, giving "abc" and then "ok".
TEST(ProgramStore, RenumberedProgramRunsAsBefore) {
  const std::vector<std::string> program = {"1 FOR I = 1 TO 3: ON I GOSUB 7, 8, 9: NEXT I",
                                            "2 RESTORE 4: READ A: IF A = 2 THEN 3 ELSE 6",
                                            "3 GOTO 5",
                                            "4 DATA 2",
                                            "5 PRINT \"ok\": END",
                                            "6 PRINT \"bad\": END",
                                            "7 PRINT \"a\";: RETURN",
                                            "8 PRINT \"b\";: RETURN",
                                            "9 PRINT \"c\": RETURN"};
  ProgramStore store = StoreOf(program);
  store.Renumber(1000, 7);
  RecordingMachine machine;
  EXPECT_EQ(RunBasicProgram(*store.Compile(), machine).end, RunOutcome::End::kEnd);
  EXPECT_EQ(machine.transcript, "abc\nok\n");
}

TEST(ProgramStore, RenumberPastTheHighestNumberIsRefusedWithNothingChanged) {
  ProgramStore store = StoreOf({"1 GOTO 2", "2 GOTO 1", "3 END"});
  store.MarkSaved();
  // The check happens before anything changes. With 999999990 and 10, the second line would be
  // 1000000000. With 1 and 500000000, the third would be 1000000001. The last case has its second
  // line already at 4000000000000000010, and the computation must not wrap into range.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {999999990, 10},  // the second line would be 1000000000
      {999999998, 1},   // the third
      {1, 500000000},
      {10, 4000000000000000000},  // no overflow on the way
  };
  for (const auto& [start, step] : cases) {
    SCOPED_TRACE(std::to_string(start) + "," + std::to_string(step));
    EXPECT_EQ(ThrownKind([&] { store.Renumber(start, step); }), ErrorKind::kLineNumberOutOfRange);
    EXPECT_EQ(store.Source(), "1 GOTO 2\n2 GOTO 1\n3 END\n");
    EXPECT_FALSE(store.Changed());
  }
}

// A load replaces the whole program and sorts it by number. UTF-8 or Windows-1250 is taken, a byte
// order mark and blank lines are skipped, and a number given twice keeps the later line. Any
// refusal keeps the old program.
TEST(ProgramStore, LoadReplacesTheProgramOrKeepsItWhenTheFileIsNone) {
  struct Case {
    const char* name;
    std::string bytes;
    ErrorKind error;
    const char* source;  // UTF-8, after the load
  };
  const std::string old_source = "10 PRINT \"old\"\n";
  // The binary case has length 11 so that its zero byte is kept. The last case holds UTF-8
  // characters that the code page lacks, which refuses the whole file.
  const Case cases[] = {
      {"UTF-8 with CR LF", "20 PRINT \"kůň\"\r\n10 REM \xC5\xBE\r\n", ErrorKind::kNone, "10 REM ž\n20 PRINT \"kůň\"\n"},
      {"Windows-1250", "10 PRINT \"k\xF9\xF2\"\n", ErrorKind::kNone, "10 PRINT \"kůň\"\n"},
      {"a byte order mark and blank lines", "\xEF\xBB\xBF\n  5 END\n\n", ErrorKind::kNone, "5 END\n"},
      {"a line that does not parse is loaded", "10 PRINT (\n", ErrorKind::kNone, "10 PRINT (\n"},
      {"a number twice: the later line", "10 PRINT 1\n10 PRINT 2\n", ErrorKind::kNone, "10 PRINT 2\n"},
      {"binary", std::string("10 PRINT\0\x01\x02", 11), ErrorKind::kNotAProgram, old_source.c_str()},
      {"text without numbers", "Hello\nworld\n", ErrorKind::kNotAProgram, old_source.c_str()},
      {"empty", "", ErrorKind::kNotAProgram, old_source.c_str()},
      {"a later line without a number", "10 END\nPRINT\n", ErrorKind::kLineWithoutNumber, old_source.c_str()},
      {"a character outside the code page", "10 PRINT \"\xE2\x82\xAC\xF0\x9F\x98\x80\"\n",
       ErrorKind::kCharacterOutsideCodePage, old_source.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramStore store = StoreOf({"10 PRINT \"old\""});
    EXPECT_EQ(ThrownKind([&] { store.Load(c.bytes); }), c.error);
    EXPECT_EQ(SourceUtf8(store), c.source);
    // After a load the program counts as saved. After a refusal it is still the unsaved typed
    // line, so Changed is true exactly when an error is thrown.
    EXPECT_EQ(store.Changed(), c.error != ErrorKind::kNone) << "a loaded program is as saved";
  }
}

// Compile throws the first line that does not parse with its number. Once that line is fixed, the
// whole-program check finds that GOTO 5 has no target.
TEST(ProgramStore, CompileNamesTheFirstBadLine) {
  ProgramStore store = StoreOf({"10 PRINT 1", "20 PRINT (", "30 GOTO 5"});
  try {
    store.Compile();
    ADD_FAILURE() << "compiled";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::kSyntax);
    EXPECT_EQ(error.line(), 20);
  }
  store.Enter("20 PRINT 2");
  EXPECT_EQ(ThrownKind([&] { store.Compile(); }), ErrorKind::kUndefinedLine);
}

TEST(ProgramStore, AHundredThousandLinesWork) {
  ProgramStore store;
  for (int i = 1; i <= 100000; ++i) {
    const std::string line = std::to_string(i) + (i == 100000 ? " PRINT S" : " S = S + 1: IF S < 0 THEN 1");
    ASSERT_EQ(store.Enter(line).error, ErrorKind::kNone) << line;
  }
  EXPECT_EQ(store.Count(), 100000U);
  store.Renumber(10, 10);
  EXPECT_EQ(store.Line(20), "20 S = S + 1: IF S < 0 THEN 10");
  ProgramStore loaded;
  loaded.Load(store.Source());
  EXPECT_EQ(loaded.Source(), store.Source());
  RecordingMachine machine;
  EXPECT_EQ(RunBasicProgram(*loaded.Compile(), machine).end, RunOutcome::End::kEnd);
  EXPECT_EQ(machine.transcript, " 99999 \n");
}

TEST(ProgramStore, AProgramPastItsLimitIsRefusedClearly) {
  ProgramStore store;
  // Each line is "n REM " and this remark, which keeps it under kMaxLineBytes, so only the size of
  // the whole program can stop it.
  const std::string remark(kMaxLineBytes - 20, 'x');
  std::int64_t number = 1;
  ErrorKind kind = ErrorKind::kNone;
  for (; number < 10000 && kind == ErrorKind::kNone; ++number) {
    kind = ThrownKind([&] { store.Enter(std::to_string(number) + " REM " + remark); });
  }
  EXPECT_EQ(kind, ErrorKind::kProgramTooLarge);
  EXPECT_LE(store.Source().size(), kMaxSourceBytes);
  EXPECT_EQ(store.Count(), static_cast<std::size_t>(number - 2)) << "the lines before the limit stay";
  // Replacing a line with a shorter one is still taken.
  EXPECT_EQ(ThrownKind([&] { store.Enter("1 END"); }), ErrorKind::kNone);
}

}  // namespace
}  // namespace kalvera::basic::test

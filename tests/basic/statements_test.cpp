// The statements of the machine's BASIC: programs and their transcripts.
#include <gtest/gtest.h>

#include "basic_test_util.h"

namespace kalvera::basic::test {
namespace {

struct Case {
  const char* name;
  const char* program;
  const char* transcript;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunProgram(c.program).transcript, c.transcript) << c.program;
  }
}

TEST(BasicStatements, PrintJoinsItemsAndEndsWithItsSeparator) {
  RunCases({
      {"numbers", "10 PRINT 1;-2;3.5\n", " 1 -2  3.5 \n"},
      {"strings", "10 PRINT \"A\";\"B\"\n20 PRINT \"C\"\n", "AB\nC\n"},
      {"empty", "10 PRINT\n20 PRINT \"X\"\n", "\nX\n"},
  });
}

}  // namespace
}  // namespace kalvera::basic::test

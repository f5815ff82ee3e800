// PRINT against the real memo of the main window's screen: the rules, and
// what the memo shows.
#include <gtest/gtest.h>

#include <QTextBlock>

#include "host/host.h"
#include "platform/cp1250.h"
#include "platform/sleep.h"
#include "print_rules.h"
#include "runtime/screen.h"
#include "shell/print_memo.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(Memo, PrintRules, PrintMemo);

using PrintTest = PrintRules<PrintMemo>;

TEST_F(PrintTest, CzechLettersCountOneColumnEachAndShowInTheMemo) {
  PRINT(Utf8ToCp1250("kroměříž"), 1);
  EXPECT_EQ(scrcursor.getcol(), 8);
  EXPECT_EQ(screen_.document()->firstBlock().text().left(8), QString::fromUtf8("kroměříž"));
}

}  // namespace
}  // namespace kalvera

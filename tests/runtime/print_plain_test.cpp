// PRINT against the plain screen, and how speech says a printed text.
#include <gtest/gtest.h>

#include "host/screen_lines.h"
#include "print_rules.h"
#include "runtime/screen.h"

namespace kalvera {
namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(Plain, PrintRules, VectorScreenLines);

TEST(PrintSpeech, SpokenForms) {
  struct Case {
    const char* text;
    int pauses;
    const char* spoken;
  };
  const Case cases[] = {
      {"  ...word", 3, "word"},          {"  word", 0, "  word"}, {". . x", 1, " . x"}, {"?", 1, ""}, {"", 0, ""},
      {"Praha, Brno", 0, "Praha, Brno"}, {"\x01;,x", 2, "x"},
  };
  for (const Case& c : cases) {
    const SpokenForm form = SpokenFormOf(c.text);
    EXPECT_EQ(form.pause_count, c.pauses) << c.text;
    EXPECT_EQ(form.text, c.spoken) << c.text;
  }
}

}  // namespace
}  // namespace kalvera

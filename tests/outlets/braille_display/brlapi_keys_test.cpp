// BrlAPI's key codes as the display's keys: the commands the program uses,
// dots with and without the space bar, the keyboard keys, and the rest ignored.
#include <brlapi.h>
#include <gtest/gtest.h>

#include "outlets/braille_display/brlapi_display.h"

namespace kalvera {
namespace {

// Each case pairs a raw BrlAPI code with the kind it should map to. The argument column is
// compared only for routing and dot keys, so the zeros in the other rows are never read.
TEST(BrlapiKeys, EachCodeIsTheDisplaysKey) {
  struct Case {
    brlapi_keyCode_t code;
    DisplayKey::Kind kind;
    int argument;
  };
  const brlapi_keyCode_t cmd = BRLAPI_KEY_TYPE_CMD;
  // Routing keys carry the cell number in their low bits, so 5 and 39 come back as the argument. A
  // dot pattern keeps its argument whether or not the space bar bit BRLAPI_DOTC is set. That bit
  // alone, with no dots, reads as space, like the keyboard's space symbol. Escape, a letter, and
  // commands other than panning and line moves all fall to kOther.
  const Case cases[] = {
      {cmd | BRLAPI_KEY_CMD_FWINLT, DisplayKey::kPanLeft, 0},
      {cmd | BRLAPI_KEY_CMD_FWINRT, DisplayKey::kPanRight, 0},
      {cmd | BRLAPI_KEY_CMD_LNUP, DisplayKey::kLineUp, 0},
      {cmd | BRLAPI_KEY_CMD_LNDN, DisplayKey::kLineDown, 0},
      {cmd | BRLAPI_KEY_CMD_ROUTE | 5, DisplayKey::kRoute, 5},
      {cmd | BRLAPI_KEY_CMD_ROUTE | 39, DisplayKey::kRoute, 39},
      {cmd | BRLAPI_KEY_CMD_PASSDOTS | 29, DisplayKey::kDots, 29},  // n: dots 1-3-4-5
      {cmd | BRLAPI_KEY_CMD_PASSDOTS | 29 | BRLAPI_DOTC, DisplayKey::kDots, 29},
      {cmd | BRLAPI_KEY_CMD_PASSDOTS | BRLAPI_DOTC, DisplayKey::kSpace, 0},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_LINEFEED, DisplayKey::kEnter, 0},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_BACKSPACE, DisplayKey::kBackspace, 0},
      {BRLAPI_KEY_TYPE_SYM | ' ', DisplayKey::kSpace, 0},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_ESCAPE, DisplayKey::kOther, 0},
      {BRLAPI_KEY_TYPE_SYM | 'a', DisplayKey::kOther, 0},
      {cmd | BRLAPI_KEY_CMD_TOP, DisplayKey::kOther, 0},
      {cmd | BRLAPI_KEY_CMD_HOME, DisplayKey::kOther, 0},
  };
  for (const Case& c : cases) {
    const DisplayKey key = DisplayKeyOfBrlapiCode(c.code);
    // Printing the code in hex is the only thing that tells which table row failed.
    EXPECT_EQ(key.kind, c.kind) << std::hex << c.code;
    if (c.kind == DisplayKey::kRoute || c.kind == DisplayKey::kDots) {
      EXPECT_EQ(key.argument, c.argument) << std::hex << c.code;
    }
  }
}

}  // namespace
}  // namespace kalvera

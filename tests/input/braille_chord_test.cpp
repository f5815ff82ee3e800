/*
 * Tests CaptureChord by marking keys as held with NoteKeyDown and reading the BrailleChord and
 * BraillePrefix it leaves. Every case clears the held keys before and after, so no key carries
 * over to the next case.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "input/braille.h"
#include "input/key_state.h"

namespace kalvera {
namespace {

constexpr int kSpace = 32;

// Holds the given keys down, runs CaptureChord and lets them go again.
std::string ChordOf(std::initializer_list<int> keys) {
  ForgetHeldKeys();
  for (const int key : keys) NoteKeyDown(key);
  CaptureChord();
  ForgetHeldKeys();
  return BrailleChord;
}

struct ChordCase {
  std::initializer_list<int> keys;
  const char* chord;
};

// F, D, S, J, K and L are dots 1 to 6, and the order of pressing does not matter: L, J, S gives
// "346". The space bar alone gives " ", and other keys give "".
TEST(CaptureChord, DotKeysGiveTheirDigitsInAscendingOrder) {
  const ChordCase cases[] = {
      {{'F'}, "1"},
      {{'D'}, "2"},
      {{'S'}, "3"},
      {{'J'}, "4"},
      {{'K'}, "5"},
      {{'L'}, "6"},
      {{'L', 'J', 'S'}, "346"},
      {{'J', 'F'}, "14"},
      {{'L', 'K', 'J', 'S', 'D', 'F'}, "123456"},
      {{'F', kSpace}, "1"},
      {{kSpace}, " "},
      {{'A'}, ""},
      {{}, ""},
  };
  for (const ChordCase& c : cases) EXPECT_EQ(ChordOf(c.keys), c.chord) << c.chord;
}

TEST(CaptureChord, EverySetOfDotKeysHasItsOwnChord) {
  const int dot_keys[] = {'F', 'D', 'S', 'J', 'K', 'L'};
  // Bit n of set stands for dot n+1, so the 63 values cover every non-empty set of dots; set 5 has
  // bits 0 and 2, which means F and S, giving "13".
  for (int set = 1; set < 64; ++set) {
    ForgetHeldKeys();
    std::string expected;
    for (int dot = 0; dot < 6; ++dot) {
      if ((set & (1 << dot)) == 0) continue;
      NoteKeyDown(dot_keys[dot]);
      expected += static_cast<char>('1' + dot);
    }
    CaptureChord();
    EXPECT_EQ(BrailleChord, expected);
  }
  ForgetHeldKeys();
}

TEST(CaptureChord, APressWithoutADotKeyEndsThePrefix) {
  struct PrefixCase {
    std::initializer_list<int> keys;
    bool prefix_kept;
  };
  // The prefix survives only when a dot key is held, with or without the space bar.
  const PrefixCase cases[] = {{{'F'}, true}, {{'F', kSpace}, true}, {{kSpace}, false}, {{'A'}, false}, {{13}, false}};
  for (const PrefixCase& c : cases) {
    BraillePrefix = "#num";
    ChordOf(c.keys);
    EXPECT_EQ(BraillePrefix, c.prefix_kept ? "#num" : "");
  }
}

}  // namespace
}  // namespace kalvera

/*
 * Checks the runtime's built-in functions one at a time: MID's slicing by start and count, RND's
 * seeded draws, PEEK's reads from MachineRam, INKEY's one-key latch and the integer stack. Each
 * test that touches shared globals (MachineRam, KeyBuffer, the RND seed) sets them first.
 */
#include "runtime/primitives.h"

#include <gtest/gtest.h>

#include "runtime/stack.h"

namespace kalvera {
namespace {

TEST(Mid, Table) {
  struct Case {
    double start, count;
    const char* result;
  };
  const Case cases[] = {
      {2, 1, "r"},  {0, 2, "pr"},  {6, 1, ""},   {4, 10, "ha"}, {1, -1, ""},
      {-5, 3, "pra"}, {2.9, 1.9, "r"}, {5, 1, "a"}, {1, 0, ""},   {1, 1e300, "praha"},
  };
  // Start and count are cut to whole numbers, so {2.9, 1.9} reads as start 2, count 1 and gives
  // "r". A start past the end or a count of 0 or less gives "", and a count past the end stops at
  // the last letter.
  for (const Case& c : cases) EXPECT_EQ(MID("praha", c.start, c.count), c.result) << c.start << "," << c.count;
  EXPECT_EQ(MID("", 1, 1), "");
}

TEST(Rnd, ZeroBeforeAnyDrawThenTheNumberAfterTheReturnedOne) {
  SeedRnd(42);
  // RND(0) gives 0 before any draw; after a draw it gives a value different from the one just
  // returned.
  EXPECT_EQ(RND(0), 0.0);
  const double first = RND(1);
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 1.0);
  const double kept = RND(0);
  EXPECT_NE(kept, first);
  SeedRnd(42);
  EXPECT_EQ(RND(1), first);  // same seed, same draw
  EXPECT_EQ(RND(0), kept);
  for (int i = 0; i < 10000; ++i) {
    const double r = RND(1);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

TEST(Peek, TruncatesTheAddress) {
  MachineRam.fill(0);
  MachineRam[50730] = 1;
  EXPECT_EQ(PEEK(50730.9), 1);
  EXPECT_EQ(PEEK(50731), 0);
  // Addresses outside 0..65535 read as 0.
  EXPECT_EQ(PEEK(-1), 0);
  EXPECT_EQ(PEEK(65536), 0);
  MachineRam.fill(0);
}

TEST(Inkey, TakesAndEmptiesTheLatch) {
  KeyBuffer = "b";
  EXPECT_EQ(INKEY(), "b");
  EXPECT_EQ(INKEY(), "");
  EXPECT_TRUE(KeyBuffer.empty());
}

TEST(Stack, LastInFirstOut) {
  Stack stack = nullptr;
  StackInit(stack);
  StackPush(5, stack);
  StackPush(15, stack);
  EXPECT_EQ(StackPop(stack), 15);
  EXPECT_EQ(StackPop(stack), 5);
  EXPECT_EQ(stack, nullptr);
  EXPECT_EQ(StackPop(stack), 0);
  StackPush(1, stack);
  StackInit(stack);
  EXPECT_EQ(stack, nullptr);
}

}  // namespace
}  // namespace kalvera

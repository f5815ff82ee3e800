// What the key handlers leave in KeyBuffer, without a window: each key-down
// and key-up handed over as the main window's key preview hands it over
// (KeyHeld first, then the handler, the characters after the key-down).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/key_handlers.h"
#include "input/key_mapping.h"
#include "input/key_state.h"
#include "runtime/machine_state.h"
#include "support/machine_keyboard.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

enum class Act { kDown, kUp };

struct KeyStep {
  Act act;
  int key;  // virtual-key number
  KeyModifiers modifiers = {};
  const char* text = "";    // UTF-8 characters the key types
  const char* buffer = "";  // KeyBuffer after the step, as Windows-1250 bytes
};

struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
};

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};

class KeyLogic : public testing::Test {
 protected:
  KeyLogic() {
    KeyBuffer.clear();
    TypedChar.clear();
    ForgetHeldKeys();
  }
  ~KeyLogic() override {
    ProgramStarted = false;
    ForgetHeldKeys();
  }

  static void Play(const KeyCase& c) {
    KeyBuffer.clear();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const KeyStep& s = c.steps[i];
      if (s.act == Act::kDown) {
        MachineKeyboard::KeyDown(s.key, s.modifiers, s.text);
      } else {
        MachineKeyboard::KeyUp(s.key, s.modifiers);
      }
      EXPECT_EQ(KeyBuffer, std::string(s.buffer)) << c.name << ", after step " << i + 1;
    }
    ForgetHeldKeys();
  }

  test::StubHost host_;
};

// The arrows held together, Shift and the space bar make one code: 128 + 1 Up
// + 2 Down + 4 Left + 8 Right, + 16 Shift, + 32 the space bar.
const KeyCase kArrowCases[] = {
    {"UpAlone", {{Act::kDown, vk::kUp, kNone, "", "\x81"}, {Act::kUp, vk::kUp, kNone, "", ""}}},
    {"RightThenUpWhileRightIsHeld",
     {{Act::kDown, vk::kRight, kNone, "", "\x88"},
      {Act::kDown, vk::kUp, kNone, "", "\x89"},
      {Act::kUp, vk::kUp, kNone, "", ""},
      {Act::kUp, vk::kRight, kNone, "", ""}}},
    {"AllFourArrows",
     {{Act::kDown, vk::kLeft, kNone, "", "\x84"},
      {Act::kDown, vk::kRight, kNone, "", "\x8C"},
      {Act::kDown, vk::kDown, kNone, "", "\x8E"},
      {Act::kDown, vk::kUp, kNone, "", "\x8F"}}},
    {"ShiftLeft", {{Act::kDown, vk::kShift, kShift, "", ""}, {Act::kDown, vk::kLeft, kShift, "", "\x94"}}},
    {"LeftWithTheSpaceBarHeld", {{Act::kDown, vk::kSpace, kNone, " ", ""}, {Act::kDown, vk::kLeft, kNone, "", "\xA4"}}},
    {"ShiftRightDownWithTheSpaceBarHeld",
     {{Act::kDown, vk::kSpace, kNone, " ", ""},
      {Act::kDown, vk::kShift, kShift, "", ""},
      {Act::kDown, vk::kRight, kShift, "", "\xB8"},
      {Act::kDown, vk::kDown, kShift, "", "\xBA"}}},
    {"CtrlAddsNothingToAnArrow",
     {{Act::kDown, vk::kControl, kCtrl, "", ""}, {Act::kDown, vk::kRight, kCtrl, "", "\x88"}}},
};

// Keys with codes of their own, and how Shift, Ctrl and Alt empty the latch.
const KeyCase kCodeCases[] = {
    {"ShiftBackspace",
     {{Act::kDown, vk::kShift, kShift, "", ""},
      {Act::kDown, vk::kBack, kShift, "\b", "\x19"},
      {Act::kUp, vk::kBack, kShift, "", "\x19"}}},
    {"F6F7AndF8OnlyWhileHeld",
     {{Act::kDown, vk::kF6, kNone, "", "\x08"},
      {Act::kUp, vk::kF6, kNone, "", ""},
      {Act::kDown, vk::kF7, kNone, "", "\x07"},
      {Act::kUp, vk::kF7, kNone, "", ""},
      {Act::kDown, vk::kF8, kNone, "", "\r"},
      {Act::kUp, vk::kF8, kNone, "", ""}}},
    {"HomeAndEndGiveOneAndFiveWhileHeld",
     {{Act::kDown, vk::kHome, kNone, "", "\x01"},
      {Act::kUp, vk::kHome, kNone, "", ""},
      {Act::kDown, vk::kEnd, kNone, "", "\x05"},
      {Act::kUp, vk::kEnd, kNone, "", ""}}},
    {"EnterAndEscapeKeepTheirCodes",
     {{Act::kDown, vk::kReturn, kNone, "\r", "\r"},
      {Act::kUp, vk::kReturn, kNone, "", "\r"},
      {Act::kDown, vk::kEscape, kNone, "\x1b", "\x1b"},
      {Act::kUp, vk::kEscape, kNone, "", "\x1b"}}},
    {"ShiftCtrlAndAltEachEmptyAWaitingKey",
     {{Act::kDown, vk::kEscape, kNone, "\x1b", "\x1b"},
      {Act::kUp, vk::kEscape, kNone, "", "\x1b"},
      {Act::kDown, vk::kShift, kShift, "", ""},
      {Act::kUp, vk::kShift, kNone, "", ""},
      {Act::kDown, vk::kReturn, kNone, "\r", "\r"},
      {Act::kDown, vk::kControl, kCtrl, "", ""},
      {Act::kUp, vk::kControl, kNone, "", ""},
      {Act::kUp, vk::kReturn, kNone, "", ""},
      {Act::kDown, vk::kReturn, kNone, "\r", "\r"},
      {Act::kDown, vk::kMenu, KeyModifiers{false, false, true}, "", ""}}},
    {"ACtrlLetterTypesItsControlCode",
     {{Act::kDown, vk::kControl, kCtrl, "", ""},
      {Act::kDown, 'G', kCtrl, "\x07", ""},
      {Act::kUp, 'G', kCtrl, "", "\x07"}}},
};

// The key latch: a character arrives when its key comes up, in Windows-1250,
// and of two overlapping keys the later one once only.
const KeyCase kLatchCases[] = {
    {"ALetterArrivesAtItsRelease", {{Act::kDown, 'A', kNone, "a", ""}, {Act::kUp, 'A', kNone, "", "a"}}},
    {"ACapitalIsTypedWithShift",
     {{Act::kDown, vk::kShift, kShift, "", ""},
      {Act::kDown, 'A', kShift, "A", ""},
      {Act::kUp, 'A', kShift, "", "A"},
      {Act::kUp, vk::kShift, kNone, "", "A"}}},
    {"OverlappingKeysDeliverTheLaterOnceOnly",
     {{Act::kDown, 'A', kNone, "a", ""},
      {Act::kDown, 'B', kNone, "b", ""},
      {Act::kUp, 'A', kNone, "", "b"},
      {Act::kUp, 'B', kNone, "", ""}}},
    {"CzechLettersArriveInWindows1250",
     {{Act::kDown, vk::kPacket, kNone, "ě", ""},
      {Act::kUp, vk::kPacket, kNone, "", "\xEC"},
      {Act::kDown, vk::kPacket, kShift, "Š", "\xEC"},
      {Act::kUp, vk::kPacket, kShift, "", "\x8A"}}},
    {"ACharacterWindows1250LacksArrivesAsAQuestionMark",
     {{Act::kDown, vk::kPacket, kShift, "Ω", ""}, {Act::kUp, vk::kPacket, kShift, "", "?"}}},
    {"TheSpaceBarTypesASpace", {{Act::kDown, vk::kSpace, kNone, " ", ""}, {Act::kUp, vk::kSpace, kNone, "", " "}}},
    {"AKeyBelowTheSpaceBarsCodeLeavesTheLatch",
     {{Act::kDown, vk::kTab, kNone, "\t", ""}, {Act::kUp, vk::kTab, kNone, "", ""}}},
};

TEST_F(KeyLogic, ArrowCombinations) {
  for (const KeyCase& c : kArrowCases) Play(c);
}

TEST_F(KeyLogic, CodesOfTheirOwnAndTheModifiers) {
  for (const KeyCase& c : kCodeCases) Play(c);
}

TEST_F(KeyLogic, TheKeyLatch) {
  for (const KeyCase& c : kLatchCases) Play(c);
}

// After Start, Up or Down alone opens the review (which empties the latch);
// with Shift, the space bar or another arrow it leaves its code.
TEST_F(KeyLogic, OnlyUpOrDownAloneOpenTheReviewOnceStarted) {
  const test::RecordingSpeech speech;
  Play({"UpBeforeStart", {{Act::kDown, vk::kUp, kNone, "", "\x81"}}});
  EXPECT_TRUE(host_.reviews.empty());
  ProgramStarted = true;
  Play({"UpAfterStart", {{Act::kDown, vk::kUp, kNone, "", ""}, {Act::kUp, vk::kUp, kNone, "", ""}}});
  Play({"DownAfterStart", {{Act::kDown, vk::kDown, kNone, "", ""}}});
  EXPECT_EQ(host_.reviews.size(), 2u);
  Play({"ShiftUp", {{Act::kDown, vk::kShift, kShift, "", ""}, {Act::kDown, vk::kUp, kShift, "", "\x91"}}});
  Play({"SpaceDown", {{Act::kDown, vk::kSpace, kNone, " ", ""}, {Act::kDown, vk::kDown, kNone, "", "\xA2"}}});
  Play({"LeftUp", {{Act::kDown, vk::kLeft, kNone, "", "\x84"}, {Act::kDown, vk::kUp, kNone, "", "\x85"}}});
  EXPECT_EQ(host_.reviews.size(), 2u);
}

}  // namespace
}  // namespace kalvera

// What the main window's keys leave in KeyBuffer: real key events, sent
// through the window system to the shown main window, one at a time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "input/key_mapping.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "review/review_dialog.h"
#include "runtime/primitives.h"
#include "runtime/sound_statements.h"
#include "shell/forms.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "support/keyboard_script.h"
#include "runtime/machine_state.h"
#include "support/recorded_sounds.h"

namespace kalvera {
namespace {

// kCompose is what the input method sends when a dead key and a letter make
// one character: the letter's press never comes, the character does.
enum class Act { kPress, kRelease, kRepeat, kRepeatRelease, kCompose };

// Defaults let a case leave out modifiers, text and buffer when they are none or empty.
struct KeyEvent {
  Act act;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  // Send converts this with QString::fromUtf8, so letters such as ě are written literally in the
  // cases.
  const char* text = "";    // UTF-8
  // Compared byte for byte with KeyBuffer; "" means the event must leave the latch empty.
  const char* buffer = "";  // KeyBuffer after the event, as Windows-1250 bytes
};

// name is printed with the event's number when a buffer check fails.
struct KeyCase {
  const char* name;
  std::vector<KeyEvent> events;
};

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kNone = Qt::NoModifier;

// Builds and shows the forms and waits until the main window is exposed, because simulateEvent
// sends through the window's handle. KeyBuffer, TypedChar and the held keys are cleared, so
// nothing from an earlier test leaks in. The destructor resets ProgramStarted and MachineRam,
// which later tests here set.
class MainWindowKeys : public testing::Test {
 protected:
  MainWindowKeys() {
    CreateForms();
    Form1->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form1));
    KeyBuffer.clear();
    TypedChar.clear();
    ForgetHeldKeys();
  }
  ~MainWindowKeys() override {
    ProgramStarted = false;
    MachineRam.fill(0);
    DestroyForms();
    ForgetHeldKeys();
  }

  // Sends one event as the window system does; a repeat is the press (or
  // release) that auto-repeat sends while a key stays down.
  void Send(const KeyEvent& e) {
    const QString text = QString::fromUtf8(e.text);
    // A compose event carries only the commit string. It goes to the focused widget, or to Form1
    // when none has focus, and no key press or release is sent with it.
    if (e.act == Act::kCompose) {
      QInputMethodEvent composed;
      composed.setCommitString(text);
      QWidget* focus = QApplication::focusWidget();
      QCoreApplication::sendEvent(focus != nullptr ? focus : Form1, &composed);
      return;
    }
    // kRepeat is a press with the auto-repeat flag and kRepeatRelease a release with it. For
    // example, {kRepeatRelease, Key_F7} sends press=false with repeat=true.
    const bool press = e.act == Act::kPress || e.act == Act::kRepeat;
    const bool repeat = e.act == Act::kRepeat || e.act == Act::kRepeatRelease;
    QTest::simulateEvent(Form1->windowHandle(), press, e.key, e.modifiers, text, repeat);
  }

  // The buffer is cleared before the first event so each case starts empty, and it is checked
  // after every event. ForgetHeldKeys at the end drops keys a case left down (RightUpAndDown never
  // releases any), so they cannot combine with the next case's keys.
  void Play(const KeyCase& c) {
    KeyBuffer.clear();
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      Send(c.events[i]);
      EXPECT_EQ(KeyBuffer, std::string(c.events[i].buffer)) << c.name << ", after event " << i + 1;
    }
    ForgetHeldKeys();
  }
};

// These expectations show two kinds of keys. An arrow, F6, F7 or F8 leaves its code only while
// down, and its release empties the latch. Enter, Backspace and Escape keep their code after
// release. A letter arrives only at its release, and the held arrows, Shift and the space bar
// combine into one code, e.g. Left alone gives \x84 but Left with the space bar gives \xA4.
const KeyCase kKeyCases[] = {
    {"UpAlone", {{Act::kPress, Qt::Key_Up, kNone, "", "\x81"}, {Act::kRelease, Qt::Key_Up, kNone, "", ""}}},
    {"RightThenUpWhileRightIsHeld",
     {{Act::kPress, Qt::Key_Right, kNone, "", "\x88"},
      {Act::kPress, Qt::Key_Up, kNone, "", "\x89"},
      {Act::kRelease, Qt::Key_Up, kNone, "", ""},
      {Act::kRelease, Qt::Key_Right, kNone, "", ""}}},
    {"RightUpAndDown",
     {{Act::kPress, Qt::Key_Right, kNone, "", "\x88"},
      {Act::kPress, Qt::Key_Up, kNone, "", "\x89"},
      {Act::kPress, Qt::Key_Down, kNone, "", "\x8B"}}},
    {"AllFourArrows",
     {{Act::kPress, Qt::Key_Left, kNone, "", "\x84"},
      {Act::kPress, Qt::Key_Right, kNone, "", "\x8C"},
      {Act::kPress, Qt::Key_Down, kNone, "", "\x8E"},
      {Act::kPress, Qt::Key_Up, kNone, "", "\x8F"}}},
    // Shift let go before its letter: the capital still arrives, once.
    {"ShiftUpBeforeTheLetter",
     {{Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kPress, Qt::Key_A, kShift, "A", ""},
      {Act::kRelease, Qt::Key_Shift, kNone, "", ""},
      {Act::kRelease, Qt::Key_A, kNone, "a", "A"},
      {Act::kPress, Qt::Key_B, kNone, "b", "A"},
      {Act::kRelease, Qt::Key_B, kNone, "b", "b"}}},
    {"ShiftLeft", {{Act::kPress, Qt::Key_Shift, kShift, "", ""}, {Act::kPress, Qt::Key_Left, kShift, "", "\x94"}}},
    {"LeftWithTheSpaceBarHeld",
     {{Act::kPress, Qt::Key_Space, kNone, " ", ""}, {Act::kPress, Qt::Key_Left, kNone, "", "\xA4"}}},
    {"ShiftRightDownWithTheSpaceBarHeld",
     {{Act::kPress, Qt::Key_Space, kNone, " ", ""},
      {Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kPress, Qt::Key_Right, kShift, "", "\xB8"},
      {Act::kPress, Qt::Key_Down, kShift, "", "\xBA"}}},
    {"BackspaceKeepsItsCode",
     {{Act::kPress, Qt::Key_Backspace, kNone, "\b", "\x08"}, {Act::kRelease, Qt::Key_Backspace, kNone, "\b", "\x08"}}},
    {"ShiftBackspace",
     {{Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kPress, Qt::Key_Backspace, kShift, "\b", "\x19"},
      {Act::kRelease, Qt::Key_Backspace, kShift, "\b", "\x19"}}},
    {"F6OnlyWhileHeld", {{Act::kPress, Qt::Key_F6, kNone, "", "\x08"}, {Act::kRelease, Qt::Key_F6, kNone, "", ""}}},
    {"ShiftF6",
     {{Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kPress, Qt::Key_F6, kShift, "", "\x19"},
      {Act::kRelease, Qt::Key_F6, kShift, "", ""}}},
    {"HomeAndEnd",
     {{Act::kPress, Qt::Key_Home, kNone, "", "\x01"},
      {Act::kRelease, Qt::Key_Home, kNone, "", ""},
      {Act::kPress, Qt::Key_End, kNone, "", "\x05"}}},
    {"EnterKeepsThirteen",
     {{Act::kPress, Qt::Key_Return, kNone, "\r", "\r"}, {Act::kRelease, Qt::Key_Return, kNone, "\r", "\r"}}},
    {"KeypadEnterToo",
     {{Act::kPress, Qt::Key_Enter, Qt::KeypadModifier, "\r", "\r"},
      {Act::kRelease, Qt::Key_Enter, Qt::KeypadModifier, "\r", "\r"}}},
    {"F8GivesThirteenOnlyWhileHeld",
     {{Act::kPress, Qt::Key_F8, kNone, "", "\r"}, {Act::kRelease, Qt::Key_F8, kNone, "", ""}}},
    {"F7GivesTheBellOnlyWhileHeld",
     {{Act::kPress, Qt::Key_F7, kNone, "", "\x07"}, {Act::kRelease, Qt::Key_F7, kNone, "", ""}}},
    {"EscapeKeepsItsCode",
     {{Act::kPress, Qt::Key_Escape, kNone, "\x1b", "\x1b"}, {Act::kRelease, Qt::Key_Escape, kNone, "\x1b", "\x1b"}}},
    {"ShiftCtrlAndAltEachEmptyAWaitingKey",
     {{Act::kPress, Qt::Key_Escape, kNone, "\x1b", "\x1b"},
      {Act::kRelease, Qt::Key_Escape, kNone, "\x1b", "\x1b"},
      {Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kRelease, Qt::Key_Shift, kNone, "", ""},
      {Act::kPress, Qt::Key_Return, kNone, "\r", "\r"},
      {Act::kPress, Qt::Key_Control, Qt::ControlModifier, "", ""},
      {Act::kRelease, Qt::Key_Control, kNone, "", ""},
      {Act::kRelease, Qt::Key_Return, kNone, "\r", ""},
      {Act::kPress, Qt::Key_Return, kNone, "\r", "\r"},
      {Act::kPress, Qt::Key_Alt, Qt::AltModifier, "", ""}}},
    {"ALetterArrivesAtItsRelease",
     {{Act::kPress, Qt::Key_A, kNone, "a", ""}, {Act::kRelease, Qt::Key_A, kNone, "a", "a"}}},
    {"ACapitalIsTypedWithShift",
     {{Act::kPress, Qt::Key_Shift, kShift, "", ""},
      {Act::kPress, Qt::Key_A, kShift, "A", ""},
      {Act::kRelease, Qt::Key_A, kShift, "A", "A"},
      {Act::kRelease, Qt::Key_Shift, kNone, "", "A"}}},
    {"OverlappingKeysDeliverTheLaterOnceOnly",
     {{Act::kPress, Qt::Key_A, kNone, "a", ""},
      {Act::kPress, Qt::Key_B, kNone, "b", ""},
      {Act::kRelease, Qt::Key_A, kNone, "a", "b"},
      {Act::kRelease, Qt::Key_B, kNone, "b", ""}}},
    {"CzechLettersArriveInWindows1250",
     {{Act::kPress, static_cast<Qt::Key>(0x11A), kNone, "ě", ""},
      {Act::kRelease, static_cast<Qt::Key>(0x11A), kNone, "ě", "\xEC"},
      {Act::kPress, static_cast<Qt::Key>(0x160), kShift, "Š", "\xEC"},
      {Act::kRelease, static_cast<Qt::Key>(0x160), kShift, "Š", "\x8A"}}},
    {"ADeadCaronAndNComposeNCaronAtTheReleaseOfN",
     {{Act::kRelease, Qt::Key_Dead_Caron, kNone, "", ""},
      {Act::kCompose, Qt::Key_N, kNone, "ň", ""},
      {Act::kRelease, Qt::Key_N, kNone, "n", "\xF2"}}},
    {"ACharacterWindows1250LacksArrivesAsAQuestionMark",
     {{Act::kPress, static_cast<Qt::Key>(0x3A9), kShift, "Ω", ""},
      {Act::kRelease, static_cast<Qt::Key>(0x3A9), kShift, "Ω", "?"}}},
    {"TheSpaceBarTypesASpace",
     {{Act::kPress, Qt::Key_Space, kNone, " ", ""}, {Act::kRelease, Qt::Key_Space, kNone, " ", " "}}},
    {"AutoRepeatStoresTheCodeAgainAndSendsNoRelease",
     {{Act::kPress, Qt::Key_F7, kNone, "", "\x07"},
      {Act::kRepeatRelease, Qt::Key_F7, kNone, "", "\x07"},
      {Act::kRepeat, Qt::Key_F7, kNone, "", "\x07"},
      {Act::kRelease, Qt::Key_F7, kNone, "", ""}}},
    {"AutoRepeatOfALetterDeliversItAtTheRealRelease",
     {{Act::kPress, Qt::Key_X, kNone, "x", ""},
      {Act::kRepeatRelease, Qt::Key_X, kNone, "x", ""},
      {Act::kRepeat, Qt::Key_X, kNone, "x", ""},
      {Act::kRelease, Qt::Key_X, kNone, "x", "x"}}},
    {"F4WithoutAltChangesNothing",
     {{Act::kPress, Qt::Key_Escape, kNone, "\x1b", "\x1b"},
      {Act::kRelease, Qt::Key_Escape, kNone, "\x1b", "\x1b"},
      {Act::kPress, Qt::Key_F4, kNone, "", "\x1b"},
      {Act::kRelease, Qt::Key_F4, kNone, "", ""}}},
    {"AKeyReleasedDuringAnotherDeliversTheCharacterTypedLast",
     {{Act::kPress, Qt::Key_Escape, kNone, "\x1b", "\x1b"},
      {Act::kPress, Qt::Key_F4, kNone, "", "\x1b"},
      {Act::kRelease, Qt::Key_F4, kNone, "", "\x1b"},
      {Act::kRelease, Qt::Key_Escape, kNone, "\x1b", "\x1b"}}},
    {"DeleteTypesNothing",
     {{Act::kPress, Qt::Key_Delete, kNone, "\x7f", ""}, {Act::kRelease, Qt::Key_Delete, kNone, "\x7f", ""}}},
    {"TabTypesItsControlCodeButKeepsNothing",
     {{Act::kPress, Qt::Key_Tab, kNone, "\t", ""}, {Act::kRelease, Qt::Key_Tab, kNone, "\t", ""}}},
};

// All cases run in one shown window; Play resets the latch and held keys between them.
TEST_F(MainWindowKeys, KeyCodesInTheLatch) {
  for (const KeyCase& c : kKeyCases) Play(c);
}

// Before the first Start no review opens: the arrow code stays.
TEST_F(MainWindowKeys, UpOrDownBeforeStartLeaveTheirCodes) {
  // Without Start nothing opens on Up or Down, so their codes stay in the latch.
  ProgramStarted = false;
  Play({"UpBeforeStart", {{Act::kPress, Qt::Key_Up, kNone, "", "\x81"}}});
  Play({"DownBeforeStart", {{Act::kPress, Qt::Key_Down, kNone, "", "\x82"}}});
}

// After Start, Up or Down alone opens the review (which empties the latch);
// with Shift, the space bar or another arrow it does not.
TEST_F(MainWindowKeys, OnlyUpOrDownAloneOpenTheReview) {
  // After Start, Up or Down alone opens Form6.
  ProgramStarted = true;
  int reviews = 0;
  // Closes the review as soon as it is up.
  QTimer closer;
  // The timer reaches the dialog while the key event is still being handled. It counts a poll only
  // when Form6 is visible and rejects it at once, so each opening is counted once.
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&reviews] {
    if (Form6->isVisible()) {
      ++reviews;
      Form6->reject();
    }
  });
  closer.start();
  // The expected buffer is "" because opening the review empties the latch.
  Play({"UpAlone", {{Act::kPress, Qt::Key_Up, kNone, "", ""}}});
  EXPECT_EQ(reviews, 1);
  Play({"DownAlone", {{Act::kPress, Qt::Key_Down, kNone, "", ""}}});
  EXPECT_EQ(reviews, 2);
  // Shift, the space bar or another arrow held first keeps the review shut and leaves the combined
  // code. The count must still be 2 after these three cases.
  Play({"ShiftUp", {{Act::kPress, Qt::Key_Shift, kShift, "", ""}, {Act::kPress, Qt::Key_Up, kShift, "", "\x91"}}});
  Play({"SpaceDown", {{Act::kPress, Qt::Key_Space, kNone, " ", ""}, {Act::kPress, Qt::Key_Down, kNone, "", "\xA2"}}});
  Play({"UpWithLeft", {{Act::kPress, Qt::Key_Left, kNone, "", "\x84"}, {Act::kPress, Qt::Key_Up, kNone, "", "\x85"}}});
  EXPECT_EQ(reviews, 2);
  // The memory lock keeps the review shut and the code in the latch.
  MachineRam[50730] = 1;
  // With the lock set, Up alone keeps \x81 as before Start, and no review is counted.
  Play({"UpLocked", {{Act::kPress, Qt::Key_Up, kNone, "", "\x81"}}});
  EXPECT_EQ(reviews, 2);
}

// Keys sent to the window itself, not through the window system, are seen once.
TEST_F(MainWindowKeys, AKeySentToTheWidgetIsHandledOnce) {
  // The event goes straight to the widget, not through the window system, and must be handled
  // once: F7's code appears and F7 is held.
  QTest::keyPress(Form1, Qt::Key_F7);
  EXPECT_EQ(KeyBuffer, "\x07");
  EXPECT_TRUE(KeyHeld(vk::kF7));
  QTest::keyRelease(Form1, Qt::Key_F7);
  EXPECT_EQ(KeyBuffer, "");
  EXPECT_FALSE(KeyHeld(vk::kF7));
  // keyClick presses and releases M; the letter arrives at the release, so "m" is left.
  QTest::keyClick(Form1, Qt::Key_M);
  EXPECT_EQ(KeyBuffer, "m");
}

// The window losing the keyboard forgets what was held: the releases go elsewhere.
TEST_F(MainWindowKeys, DeactivationForgetsHeldKeys) {
  // Right is pressed through the window system and recorded as held.
  Send({Act::kPress, Qt::Key_Right});
  EXPECT_TRUE(KeyHeld(vk::kRight));
  // The deactivation is sent straight to Form1, with no focus change.
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(Form1, &deactivate);
  EXPECT_FALSE(KeyHeld(vk::kRight));
  // Up alone gives \x81, the same as the UpAlone case. Had Right still counted as held, it would
  // give \x89, as in RightThenUpWhileRightIsHeld.
  Send({Act::kPress, Qt::Key_Up});
  EXPECT_EQ(KeyBuffer, "\x81");
}

// A key pressed during a SOUND ends its wait at once: the chord would
// otherwise last ten minutes.
TEST_F(MainWindowKeys, AKeyDownEndsASoundAtOnce) {
  // The recorded sound layer lets the test see which notes sound, instead of real output.
  InstallSoundLayer(&test::RecordedSounds());  // the window opened the sound device
  MachineSounds = true;
  bool sounding_when_the_key_came = false;
  QTimer key;
  key.setSingleShot(true);
  QObject::connect(&key, &QTimer::timeout, [&] {
    // The check runs at key time: a SOUND must be playing with all four of its notes.
    sounding_when_the_key_came = SoundPlaying && test::RecordedSounds().Sounding().size() == 4;
    Send({Act::kPress, Qt::Key_X, kNone, "x"});
  });
  // Should the key be lost, this ends the chord so that the test fails instead of hanging.
  bool the_key_was_lost = false;
  QTimer safety_net;
  safety_net.setSingleShot(true);
  QObject::connect(&safety_net, &QTimer::timeout, [&] {
    the_key_was_lost = true;
    // Ends the wait itself so SOUND returns and the failure shows up.
    EndSoundWait();
  });
  // The key comes 20 ms into the SOUND; the safety net fires only if SOUND is still waiting after
  // 5000 ms.
  key.start(20);
  safety_net.start(5000);
  // SOUND returns only when its wait ends, and both timers fire while it waits.
  SOUND({263, 328, 391, 524}, 600000, 3);
  // The release comes after SOUND returns, so X is not left held for the next test.
  Send({Act::kRelease, Qt::Key_X, kNone, "x"});
  EXPECT_TRUE(sounding_when_the_key_came);
  EXPECT_FALSE(the_key_was_lost) << "the key-down did not end the SOUND";
  EXPECT_FALSE(SoundPlaying);
  // After the key ends the SOUND, no sound may be playing, the timer must be stopped and the
  // recorded layer must hold no notes.
  EXPECT_FALSE(Timer().isActive());
  EXPECT_TRUE(test::RecordedSounds().Sounding().empty());
}

// Maps Qt keys to virtual-key numbers. The keypad flag matters for digits (Key_5 with it gives
// 0x65) but not for Left. A shifted symbol such as Key_Exclam gives the key that types it, '1'.
// Letters outside A to Z give vk::kPacket, and dead or unknown keys give vk::kUnnamed.
TEST(VirtualKeyFromQt, Table) {
  struct Case {
    int qt_key;
    bool keypad;
    int virtual_key;
  };
  const Case cases[] = {
      {Qt::Key_Backspace, false, 8},
      {Qt::Key_Tab, false, 9},
      {Qt::Key_Return, false, 13},
      {Qt::Key_Enter, true, 13},
      {Qt::Key_Shift, false, 16},
      {Qt::Key_Control, false, 17},
      {Qt::Key_Alt, false, 18},
      {Qt::Key_AltGr, false, 18},
      {Qt::Key_Escape, false, 27},
      {Qt::Key_Space, false, 32},
      {Qt::Key_Left, false, 37},
      {Qt::Key_Up, false, 38},
      {Qt::Key_Right, false, 39},
      {Qt::Key_Down, false, 40},
      {Qt::Key_Home, false, 36},
      {Qt::Key_End, false, 35},
      {Qt::Key_Left, true, 37},
      {Qt::Key_F1, false, 112},
      {Qt::Key_F4, false, 115},
      {Qt::Key_F6, false, 117},
      {Qt::Key_F7, false, 118},
      {Qt::Key_F8, false, 119},
      {Qt::Key_F12, false, 123},
      {Qt::Key_A, false, 'A'},
      {Qt::Key_Z, false, 'Z'},
      {Qt::Key_0, false, '0'},
      {Qt::Key_5, true, 0x65},
      {Qt::Key_Plus, true, 0x6B},
      {Qt::Key_Exclam, false, '1'},
      {Qt::Key_Comma, false, 0xBC},
      {Qt::Key_Semicolon, false, 0xBA},
      {0x11A, false, vk::kPacket},
      {Qt::Key_Eacute, false, vk::kPacket},
      {Qt::Key_Dead_Acute, false, vk::kUnnamed},
      {Qt::Key_unknown, false, vk::kUnnamed},
  };
  // std::hex prints the failing Qt key in hexadecimal, as Qt's key constants are written.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt_key, c.keypad), c.virtual_key) << std::hex << c.qt_key;
}

}  // namespace
}  // namespace kalvera

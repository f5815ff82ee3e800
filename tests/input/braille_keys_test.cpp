// Braille mode through real key events: the dot keys pressed together on the
// shown main window, and what each event leaves in KeyBuffer.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "input/braille.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "runtime/primitives.h"
#include "shell/forms.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "working_folder.h"

namespace kalvera {
namespace {

// The capital sign on dots 4 and 6, a number prefix, and a two-letter cell.
constexpr const char* kTable =
    "[prefixes]\r\n#cap=46\r\n#num=3456\r\n"
    "[characters]\r\na=1\r\nc=14\r\n\xFA=346\r\n\xBE=123456\r\nch=1456\r\n"
    "[#cap]\r\nA=1\r\nC=14\r\n"
    "[#num]\r\n1=1\r\n3=14\r\n";

enum class Act { kPress, kRelease };
constexpr Act P = Act::kPress;
constexpr Act R = Act::kRelease;

// key: a letter key, ' ' the space bar, '\r' Enter, '^' Shift, '<' Left.
struct Step {
  Act act;
  char key;
  const char* buffer;  // KeyBuffer after the event (Windows-1250)
};

struct KeysCase {
  const char* name;
  std::vector<Step> steps;
};

struct QtKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

QtKey QtKeyOf(char key) {
  switch (key) {
    case ' ':
      return {Qt::Key_Space, Qt::NoModifier, " "};
    case '\r':
      return {Qt::Key_Return, Qt::NoModifier, "\r"};
    case '^':
      return {Qt::Key_Shift, Qt::ShiftModifier, ""};
    case '<':
      return {Qt::Key_Left, Qt::NoModifier, ""};
    default:
      return {static_cast<Qt::Key>(key), Qt::NoModifier, QString(QChar(key).toLower())};
  }
}

class BrailleKeysOnTheWindow : public testing::Test {
 protected:
  BrailleKeysOnTheWindow() : folder_(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR"))) {
    CreateForms();
    Form1->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form1));
    BrailleKeys = true;
    ForgetHeldKeys();
  }
  ~BrailleKeysOnTheWindow() override {
    DestroyForms();
    BrailleKeys = false;
    BraillePrefix.clear();
    KeyBuffer.clear();
    ForgetHeldKeys();
  }

  static void Send(Act act, char key) {
    const QtKey k = QtKeyOf(key);
    QTest::simulateEvent(Form1->windowHandle(), act == Act::kPress, k.key, k.modifiers, k.text, false);
  }

  static void Play(const KeysCase& c) {
    KeyBuffer.clear();
    BraillePrefix.clear();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Send(c.steps[i].act, c.steps[i].key);
      EXPECT_EQ(KeyBuffer, std::string(c.steps[i].buffer)) << c.name << ", after event " << i + 1;
    }
    ForgetHeldKeys();
  }

  // Presses the keys in order and lets them go in reverse, as fingers do;
  // the program then takes what the chord typed.
  static std::string TypeChord(const std::string& keys) {
    for (const char key : keys) Send(Act::kPress, key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) Send(Act::kRelease, *key);
    return INKEY();
  }

  WorkingFolder folder_;
};

// The keys pressed in order and let go in reverse: the latch keeps `before`
// while they go down, the first release puts `typed` there and the others keep it.
std::vector<Step> Chord(const char* keys, const char* typed, const char* before = "") {
  std::vector<Step> steps;
  const std::string held = keys;
  for (const char key : held) steps.push_back({P, key, before});
  for (auto key = held.rbegin(); key != held.rend(); ++key) steps.push_back({R, *key, typed});
  return steps;
}

// The parts one after the other.
std::vector<Step> Steps(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const std::vector<Step>& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

const KeysCase kCases[] = {
    {"FAlone", Chord("F", "a")},
    {"SJLTogether", {{P, 'S', ""}, {P, 'J', ""}, {P, 'L', ""}, {R, 'L', "\xFA"}, {R, 'J', "\xFA"}, {R, 'S', "\xFA"}}},
    {"AllSixKeysLetGoInAnyOrder",
     Steps({{{P, 'F', ""}, {P, 'D', ""}, {P, 'S', ""}, {P, 'J', ""}, {P, 'K', ""}, {P, 'L', ""}},
            {{R, 'D', "\xBE"}, {R, 'F', "\xBE"}, {R, 'S', "\xBE"}},
            {{R, 'L', "\xBE"}, {R, 'J', "\xBE"}, {R, 'K', "\xBE"}}})},
    {"FWithTheSpaceBarHeldFirst", Chord(" F", "a")},
    {"FWithTheSpaceBarPressedAfter", {{P, 'F', ""}, {P, ' ', ""}, {R, ' ', "a"}, {R, 'F', "a"}}},
    {"TheSpaceBarAlone", Chord(" ", " ")},
    {"TheSpaceBarEndsAPrefix", Steps({Chord("SJKL", ""), Chord("F", "1"), Chord(" ", " ", "1"), Chord("F", "a", " ")})},
    {"TheCapitalSignActsOnOneCharacter", Steps({Chord("JL", ""), Chord("F", "A"), Chord("F", "a", "A")})},
    {"AnotherPrefixStaysUntilAKeyThatIsNoDotKey",
     Steps({Chord("SJKL", ""), Chord("F", "1"), Chord("FJ", "3", "1"),
            Chord("D", "", "3"),                   // no entry under the prefix: nothing, and the prefix stays
            Chord("F", "1"), Chord("A", "", "1"),  // a key that is no dot key ends the prefix and types nothing
            Chord("F", "a")})},
    {"APrefixChordReplacesAnother", Steps({Chord("SJKL", ""), Chord("JL", ""), Chord("F", "A"), Chord("F", "a", "A")})},
    {"AChordWithoutAnEntryOverwritesTheLatch", Steps({Chord("F", "a"), Chord("D", "", "a")})},
    {"ATwoLetterCell", Steps({{{P, 'F', ""}, {P, 'J', ""}, {P, 'K', ""}, {P, 'L', ""}},
                              {{R, 'K', "ch"}, {R, 'F', "ch"}, {R, 'J', "ch"}, {R, 'L', "ch"}}})},
    {"AKeyWithoutACharacterInsideAChordLeavesItEmpty",
     Steps({{{P, 'F', ""}, {P, '^', ""}, {R, 'F', ""}, {R, '^', ""}},
            {{P, 'F', ""}, {P, '<', "\x84"}, {R, 'F', "\x84"}, {R, '<', ""}}})},
    {"EnterKeepsItsCode", Chord("\r", "\r", "\r")},
    {"ALetterKeyTypesNothing", Chord("A", "")},
};

TEST_F(BrailleKeysOnTheWindow, WhatEachEventLeavesInTheLatch) {
  ReadBrailleTable(kTable);
  for (const KeysCase& c : kCases) Play(c);
}

// Both releases of a chord are often handled in one pass of the messages
// (while a text is still spoken, for instance) before the program looks.
TEST_F(BrailleKeysOnTheWindow, AChordIsNotLostWhenItsKeysComeUpBeforeTheProgramLooks) {
  ReadBrailleTable(kTable);
  EXPECT_EQ(TypeChord("FJ"), "c");
  EXPECT_EQ(TypeChord("FJKL"), "ch");
  EXPECT_EQ(TypeChord(""), "");
}

TEST_F(BrailleKeysOnTheWindow, WithTheModeOffTheDotKeysTypeTheirLetters) {
  BrailleKeys = false;
  EXPECT_EQ(TypeChord("F"), "f");
  EXPECT_EQ(TypeChord("FJ"), "");  // the release of F overwrites j with nothing
}

// Town names typed on the shipped table, capitals and digits included.
TEST_F(BrailleKeysOnTheWindow, TypesCzechAndSlovakWordsWithTheShippedTable) {
  struct Word {
    const char* utf8;
    std::vector<std::string> chords;  // keys held for each cell
  };
  const Word words[] = {
      {"kroměříž", {"FS", "FDSK", "FSK", "FSJ", "FDL", "DJKL", "SJ", "DSJL"}},
      {"Žilina", {"L", "DSJL", "DJ", "FDS", "DJ", "FSJK", "F"}},
      {"piešťany", {"FDSJ", "DJ", "FK", "FKL", "FDKL", "F", "FSJK", "FSJKL"}},
      {"ľ ô ä", {"FDSJKL", " ", "K", " ", "JK"}},
      {"2025", {"SJKL", "FD", "DJK", "FD", "FK"}},
  };
  for (const Word& word : words) {
    std::string typed;
    for (const std::string& keys : word.chords) typed += TypeChord(keys);
    EXPECT_EQ(Cp1250ToUtf8(typed), word.utf8);
  }
}

}  // namespace
}  // namespace kalvera

// Keys beside a screen reader: the accessibility bridge delivers each key only
// after the screen reader's answer, while shortcuts are matched at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <string>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "program/kalprog.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "shell/main_window.h"
#include "shell/print_memo.h"
#include "support/keyboard_script.h"
#include "support/recording_speech.h"
#include "support/screen_reader_bridge.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

class KeysBesideAScreenReader : public testing::Test {
 protected:
  KeysBesideAScreenReader() {
    LanguageBase = kCzechLanguage;
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    scrcursor.setrow(0);
    scrcursor.setcol(0);
    KeyBuffer.clear();
    // Speech lasts until the test ends it, so a late key can be seen cutting it.
    speech_.Engines().chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
    chance_.Choose(27);  // "aš", for the game a test plays
  }

  TForm1 form_;
  test::RecordingSpeech speech_;
  test::ChosenChance chance_;
  test::ScreenReaderBridge bridge_;  // in front of the window's own key filters, as the real one is
  KeyboardScript keys_{&form_};
};

std::string Joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += call + "\n";
  return text;
}

TEST_F(KeysBesideAScreenReader, CtrlSAsTheFirstKeyStartsAGameWhoseFirstQuestionIsNotCutByTheLateCtrl) {
  constexpr const char* kAnswered = "(the screen reader answered)";
  // The screen reader is slow to answer for the first keys, as for a new
  // application: it answers at the first wait, the first question's. Then the
  // question has been heard to its end, and from then on speech ends at once
  // and the screen reader answers at once.
  bridge_.AnswerByItself(false);
  keys_.SetOnWait([this, kAnswered] {
    bridge_.Answer();
    bridge_.AnswerByItself(true);
    QCoreApplication::processEvents();
    speech_.Engines().Record(kAnswered);
    speech_.Engines().FinishSpeech();
    speech_.Engines().chosen_voice_end = RecordedSpeechEnd::kAtOnce;
  });
  keys_.Type("nnašn");
  const QString ctrl_s(QChar(0x13));
  keys_.SendKey(true, Qt::Key_S, Qt::ControlModifier, ctrl_s);   // Ctrl down, then S
  keys_.SendKey(false, Qt::Key_S, Qt::ControlModifier, ctrl_s);  // S up, then Ctrl
  bridge_.Answer();
  QCoreApplication::processEvents();

  EXPECT_EQ(keys_.PressesLeft(), 0) << "the game did not run";
  const auto& calls = speech_.Calls();
  const auto question = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.find("Chceš znát pravidla hry?") != std::string::npos;
  });
  ASSERT_NE(question, calls.end()) << Joined(calls);
  const auto answered = std::find(question, calls.end(), kAnswered);
  EXPECT_EQ(std::find(question, answered, "AudioReset"), answered)
      << "a key that came before the shortcut cut the question it started:\n"
      << Joined(calls);
  EXPECT_EQ(form_.printmemo->Line(10).substr(0, 6), "hotovo");
}

TEST_F(KeysBesideAScreenReader, ALetterPressedWhileTheQuestionIsSpokenStillCutsIt) {
  // The question is being spoken at the first wait, when the player answers.
  keys_.SetOnWait([this] { speech_.Engines().chosen_voice_end = RecordedSpeechEnd::kAtOnce; });
  keys_.Type("nnašn");
  form_.Action(MenuItem::Startsubmenu)->trigger();

  EXPECT_EQ(keys_.PressesLeft(), 0);
  const auto& calls = speech_.Calls();
  const auto question = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.find("Chceš znát pravidla hry?") != std::string::npos;
  });
  ASSERT_NE(question, calls.end()) << Joined(calls);
  ASSERT_NE(question + 1, calls.end());
  EXPECT_EQ(*(question + 1), "AudioReset") << "the answer did not cut the question:\n" << Joined(calls);
  EXPECT_EQ(form_.printmemo->Line(10).substr(0, 6), "hotovo");
}

TEST_F(KeysBesideAScreenReader, AltPAndF10OpenTheProgramMenuAndItStaysOpenWhenTheKeysArriveLate) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  } kMenuKeys[] = {{Qt::Key_P, Qt::AltModifier, "p"}, {Qt::Key_F10, Qt::NoModifier, ""}};
  for (const auto& menu_key : kMenuKeys) {
    SCOPED_TRACE(QKeySequence(menu_key.key | menu_key.modifiers).toString().toStdString());
    keys_.SendKey(true, menu_key.key, menu_key.modifiers, QString::fromLatin1(menu_key.text));  // modifier down, then the key
    keys_.SendKey(false, menu_key.key, menu_key.modifiers, QString::fromLatin1(menu_key.text));  // key up, then the modifier
    // Every held key delivered, and what they post in turn.
    for (int pass = 0; pass < 5; ++pass) QTest::qWait(10);
    EXPECT_EQ(bridge_.Held(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), form_.findChild<QMenu*>("Programmenu"));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (int pass = 0; pass < 5; ++pass) QTest::qWait(10);
  }
}

}  // namespace
}  // namespace kalvera

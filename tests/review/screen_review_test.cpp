// The screen review opened from the main window with real key events, heard
// through the recording speech engines.
#include "review/screen_review.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/key_state.h"
#include "platform/cp1250.h"
#include "review/review_memo.h"
#include "review/review_dialog.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"
#include "shell/forms.h"
#include "shell/print_memo.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "speech/key_names.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "speech/speech_session.h"
#include "runtime/machine_state.h"

namespace kalvera {
namespace {

std::string Padded(const std::string& utf8) {
  std::string line = Utf8ToCp1250(utf8);
  line.resize(80, ' ');
  return Cp1250ToUtf8(line);
}

class ScreenReview : public testing::Test {
 protected:
  ScreenReview() {
    LanguageBase = kCzechLanguage;
    CreateForms();
    FreeSoundObjects();  // the windows opened the sound device: back to the recorded sounds
    Form1->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    ProgramStarted = true;
    MachineRam.fill(0);
    KeyBuffer.clear();
    ForgetHeldKeys();
    ReviewAtEdge = false;
    scrcursor.setrow(0);
    scrcursor.setcol(0);
    LoadKeyNamesFrom(std::string(std::getenv("KALVERA_RUN_DIR")) + "/czech.kky");
    EXPECT_FALSE(KeyName('b').empty());
    speech_.emplace();  // after the windows' creation, which sets up speech its own way
  }
  ~ScreenReview() override {
    speech_.reset();
    ProgramStarted = false;
    DestroyForms();
    ForgetHeldKeys();
  }

  // The rows (UTF-8) from the top of the screen, printed rows padded to 80 as PRINT leaves them.
  static void Show(const std::vector<std::string>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      Screen().SetLine(static_cast<int>(i), rows[i].empty() ? std::string() : Utf8ToCp1250(Padded(rows[i])));
  }

  static void Key(QWidget* window, bool press, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(press ? QTest::Press : QTest::Release, window->windowHandle(), key, QString(), modifiers);
  }
  // A key of the view, pressed and released.
  static void ViewKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Key(Form6, true, key, modifiers);
    Key(Form6, false, key, modifiers);
  }

  // Presses key on the main window; inside runs in the dialog's loop, first
  // with the release of that key, and must close the dialog. Returns whether
  // the dialog opened.
  bool PressInMainWindow(Qt::Key key, const std::function<void()>& inside,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    bool opened = false;
    // The review's tones wait (running events) before the dialog shows: act
    // once it is shown.
    QTimer shown;
    shown.setInterval(5);
    QObject::connect(&shown, &QTimer::timeout, Form6, [&] {
      if (!Form6->isVisible()) return;
      shown.stop();
      opened = true;
      Key(Form6, false, key, modifiers);
      inside();
      if (Form6->isVisible()) {
        ADD_FAILURE() << "the review is still open";
        Form6->reject();
      }
    });
    shown.start();
    Key(Form1, true, key, modifiers);
    if (!opened) {
      Key(Form1, false, key, modifiers);
      inside();
    }
    QCoreApplication::processEvents();
    return opened;
  }
  bool OpenWithUp(const std::function<void()>& inside) { return PressInMainWindow(Qt::Key_Up, inside); }

  std::vector<std::string> Spoken() const { return speech_->Spoken(); }

  std::optional<test::RecordingSpeech> speech_;
};

TEST_F(ScreenReview, ReadsTheFirstRowAfterTheCaptionAndSaysGoodbye) {
  Show({"Napiš písmeno", "", "Město má 5 písmen."});
  KeyBuffer = "x";
  EXPECT_TRUE(OpenWithUp([] { ViewKey(Qt::Key_Escape); }));
  EXPECT_EQ(Spoken(), (std::vector<std::string>{"Obrazovka", Padded("Napiš písmeno"), "konec obrazovky"}));
  EXPECT_EQ(KeyBuffer, "");  // neither the arrow nor the waiting key reaches the program
}

TEST_F(ScreenReview, TonesAtOpeningAndClosingAndABumpAtAnEdgeFoundTwice) {
  Show({"top", "next"});
  const std::vector<std::string> tones = {"play snd15 looped 19200 Hz 0 cB", "play snd25 looped 28800 Hz 0 cB",
                                          "stop snd15", "stop snd25"};
  std::vector<std::string> inside;
  test::RecordedSounds().Clear();
  OpenWithUp([&] {
    inside = test::RecordedSounds().Transcript();
    test::RecordedSounds().Clear();
    ViewKey(Qt::Key_Up);  // the opening Up found the top: this is the second time
    ViewKey(Qt::Key_Down);
    ViewKey(Qt::Key_Up);  // back at the top: the first time again, no bump
    ViewKey(Qt::Key_Home);  // position 0: still at an edge, a bump
    ViewKey(Qt::Key_Escape);
  });
  EXPECT_EQ(inside, tones);
  std::vector<std::string> heard = test::RecordedSounds().Transcript();
  ASSERT_GE(heard.size(), 4u);
  const std::vector<std::string> closing(heard.end() - 4, heard.end());
  EXPECT_EQ(closing, tones);
  heard.resize(heard.size() - 4);
  ASSERT_EQ(heard.size(), 2u) << "two bumps";
  for (const std::string& sound : heard) EXPECT_EQ(sound.substr(0, 12), "play click16") << sound;
}

TEST_F(ScreenReview, TheLockByteKeepsItClosedAndTheArrowReachesTheProgram) {
  MachineRam[50730] = 1;
  EXPECT_FALSE(OpenWithUp([] {}));
  EXPECT_TRUE(Spoken().empty());
  MachineRam[50730] = 2;
  EXPECT_TRUE(OpenWithUp([] { ViewKey(Qt::Key_Escape); }));
}

TEST_F(ScreenReview, OpensOnlyAfterStartAndForUpOrDownAlone) {
  ProgramStarted = false;
  EXPECT_FALSE(OpenWithUp([] {}));
  ProgramStarted = true;
  EXPECT_FALSE(PressInMainWindow(
      Qt::Key_Up, [] {}, Qt::ShiftModifier));

  Key(Form1, true, Qt::Key_Space);
  EXPECT_FALSE(PressInMainWindow(Qt::Key_Down, [] {}));
  Key(Form1, false, Qt::Key_Space);

  Key(Form1, true, Qt::Key_Left);
  EXPECT_FALSE(PressInMainWindow(Qt::Key_Up, [] {}));
  Key(Form1, false, Qt::Key_Left);

  EXPECT_TRUE(PressInMainWindow(Qt::Key_Down, [] { ViewKey(Qt::Key_Escape); }));
}

TEST_F(ScreenReview, RowsEmptyRowsAndTheLineAfterTheLast) {
  Show({"first", "second"});
  OpenWithUp([this] {
    speech_->Clear();
    ViewKey(Qt::Key_Down);
    ViewKey(Qt::Key_Down);  // row 2 was never printed on
    ViewKey(Qt::Key_Up);
    ViewKey(Qt::Key_Up);
    ViewKey(Qt::Key_Up);  // still at the top
    EXPECT_EQ(Spoken(), (std::vector<std::string>{Padded("second"), "prázdný řádek", Padded("second"), Padded("first"),
                                                  Padded("first")}));
    speech_->Clear();
    Form6->virtualscrmemo->SetCaretPosition(Form6->virtualscrmemo->Text().LineStart(23));
    ViewKey(Qt::Key_Down);
    ViewKey(Qt::Key_Down);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"prázdný řádek", "prázdný řádek"}));
    EXPECT_EQ(Form6->virtualscrmemo->Text().LineFromChar(Form6->virtualscrmemo->CaretPosition()), 24);
    ViewKey(Qt::Key_Escape);
  });
}

TEST_F(ScreenReview, TheEdgeFlagFollowsTheCaret) {
  Show({"ab", "cd"});
  OpenWithUp([] {
    // The opening Up found row 0: the first edge. Another finds it again.
    EXPECT_TRUE(ReviewAtEdge);
    ViewKey(Qt::Key_Down);
    EXPECT_FALSE(ReviewAtEdge);
    ViewKey(Qt::Key_Up);
    EXPECT_TRUE(ReviewAtEdge);
    ViewKey(Qt::Key_Escape);
  });
  EXPECT_TRUE(ReviewAtEdge);  // kept from one opening to the next
}

TEST_F(ScreenReview, F2TellsLineAndColumn) {
  Show({"one", "two", "three and more"});
  OpenWithUp([this] {
    speech_->Clear();
    ViewKey(Qt::Key_F2);
    Form6->virtualscrmemo->SetCaretPosition(2 * 82 + 11);
    ViewKey(Qt::Key_F2);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"řádek 1, sloupec 1", "řádek 3, sloupec 12"}));
    ViewKey(Qt::Key_Escape);
  });
}

TEST_F(ScreenReview, CharactersAreSpokenByTheirNames) {
  Show({"Ab"});
  OpenWithUp([this] {
    speech_->Clear();
    ViewKey(Qt::Key_Right);  // onto "b"
    ViewKey(Qt::Key_Home);   // back onto "A"
    const std::vector<std::string> spoken = Spoken();
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0], Cp1250ToUtf8(KeyName('b')));
    EXPECT_EQ(spoken[1], Cp1250ToUtf8(KeyName('A')));
    EXPECT_FALSE(spoken[0].empty());
    ViewKey(Qt::Key_Escape);
  });
}

TEST_F(ScreenReview, WordsEndAtASpaceACommaOrTheRowsEndButNotAtAFullStopOrHyphen) {
  std::vector<std::string> rows(24);
  for (int i = 0; i < 24; ++i) rows[static_cast<std::size_t>(i)] = "row " + std::to_string(i);  // full rows: 82 a line
  rows[20] = "Praha, Brno";
  rows[22] = "Město má 5 písmen.";
  rows[23] = std::string(70, 'x') + "a.b-c d ef";  // a full row: "ef" ends at the row's end
  Show(rows);
  OpenWithUp([this] {
    auto* memo = Form6->virtualscrmemo;
    const auto word_key = [memo](int caret, Qt::Key key) {
      memo->SetCaretPosition(caret);
      ViewKey(key, Qt::ControlModifier);
      return memo->CaretPosition();
    };
    speech_->Clear();
    EXPECT_EQ(word_key(20 * 82, Qt::Key_Right), 20 * 82 + 7);
    EXPECT_EQ(word_key(20 * 82 + 7, Qt::Key_Left), 20 * 82);
    EXPECT_EQ(word_key(22 * 82 + 12, Qt::Key_Left), 22 * 82 + 11);
    EXPECT_EQ(word_key(23 * 82 + 75, Qt::Key_Left), 23 * 82);
    EXPECT_EQ(word_key(23 * 82 + 70, Qt::Key_Right), 1962);
    EXPECT_EQ(word_key(23 * 82 + 80, Qt::Key_Left), 23 * 82 + 78);
    word_key(23 * 82 + 5, Qt::Key_Home);  // Ctrl+Home only moves
    EXPECT_EQ(Spoken(),
              (std::vector<std::string>{"Brno", "Praha", "písmen.", std::string(70, 'x') + "a.b-c", "d", "ef"}));
    ViewKey(Qt::Key_Escape);
  });
}

TEST_F(ScreenReview, EscapeClosesAlsoWithoutAVoice) {
  Show({"row"});
  OpenWithUp([this] {
    VoiceReady = false;
    speech_->Clear();
    ViewKey(Qt::Key_Down);
    ViewKey(Qt::Key_F2);
    EXPECT_TRUE(Spoken().empty());
    ViewKey(Qt::Key_Escape);
  });
  EXPECT_FALSE(Form6->isVisible());
  VoiceReady = true;
}

// Enter is a key of the view, not the close button's: the reader stays.
TEST_F(ScreenReview, EnterKeepsTheReviewOpen) {
  Show({"row"});
  OpenWithUp([] {
    ViewKey(Qt::Key_Return);
    ViewKey(Qt::Key_Enter);
    EXPECT_TRUE(Form6->isVisible());
    ViewKey(Qt::Key_Escape);
  });
  EXPECT_FALSE(Form6->isVisible());
}

TEST_F(ScreenReview, TheCloseButtonEndsItLikeEscape) {
  OpenWithUp([] { Form6->closebitbtn->click(); });
  EXPECT_EQ(Spoken().back(), "konec obrazovky");
  EXPECT_EQ(Form6->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kalvera

#include "hangman_fixture.h"

#include <QAction>
#include <QTest>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "platform/sleep.h"
#include "program/kalprog.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"
#include "shell/print_memo.h"
#include "speech/speech_output.h"

namespace kalvera {

HangmanGame::HangmanGame() {
  LanguageBase = kCzechLanguage;
  messenger_.show_error = [](const std::string& text) { ADD_FAILURE() << "error box: " << text; };
  messenger_.show_message = [](const std::string& text) { ADD_FAILURE() << "message box: " << text; };
  form_.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
  // A new program: the cursor at the top, nothing typed yet.
  scrcursor.setrow(0);
  scrcursor.setcol(0);
  KeyBuffer.clear();
  // Every question is asked with nothing left on the return stack (a wait
  // for speech or a sound may come inside a subroutine).
  keys_.SetOnWait([] {
    const bool waits_for_a_key = !Sapi4Speaking && !Sapi5Speaking && !SoundPlaying;
    if (waits_for_a_key) {
      EXPECT_EQ(ReturnStack, nullptr) << "a GOSUB without its RETURN";
    }
  });
}

HangmanGame::~HangmanGame() = default;

std::vector<std::string> HangmanGame::Play(std::deque<double> draws) {
  for (const double draw : draws) chance_.Choose(draw);
  form_.Action(MenuItem::Startsubmenu)->trigger();
  EXPECT_EQ(keys_.PressesLeft(), 0) << "the game ended before the script did";
  keys_.RunRemaining();
  EXPECT_EQ(chance_.Left(), 0U) << "fewer games than draws";
  return history_.Transcript();
}

}  // namespace kalvera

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

HangmanGame::HangmanGame() : saved_messages_(Messages()) {
  LanguageBase = kCzechLanguage;
  Messages().show_error = [](const std::string& text) { ADD_FAILURE() << "error box: " << text; };
  Messages().show_message = [](const std::string& text) { ADD_FAILURE() << "message box: " << text; };
  form_.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
  // A new program: the cursor at the top, nothing typed yet.
  scrcursor.setrow(0);
  scrcursor.setcol(0);
  KeyBuffer.clear();
  DrawTown = [this] {
    if (draws_.empty()) {
      ADD_FAILURE() << "the game drew more towns than the test chose";
      return 1.0;
    }
    const double draw = draws_.front();
    draws_.pop_front();
    return draw;
  };
  // Every question is asked with nothing left on the return stack (a wait
  // for speech or a sound may come inside a subroutine).
  InstallSleep([this](int duration_ms) { slept_ms_ += duration_ms; });
  keys_.SetOnWait([] {
    const bool waits_for_a_key = !Sapi4Speaking && !Sapi5Speaking && !SoundPlaying;
    if (waits_for_a_key) {
      EXPECT_EQ(ReturnStack, nullptr) << "a GOSUB without its RETURN";
    }
  });
}

HangmanGame::~HangmanGame() {
  DrawTown = DrawTownByRnd;
  InstallSleep(nullptr);
  Messages() = saved_messages_;
}

std::vector<std::string> HangmanGame::Play(std::deque<double> draws) {
  draws_ = std::move(draws);
  form_.Action(MenuItem::Startsubmenu)->trigger();
  EXPECT_EQ(keys_.PressesLeft(), 0) << "the game ended before the script did";
  keys_.RunRemaining();
  EXPECT_TRUE(draws_.empty()) << "fewer games than draws";
  return history_.Transcript();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace kalvera

// Alt+F4, the Exit command and closing the window end the program at once
// during a run, also from inside a wait of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/main_menu.h"
#include "host/host.h"
#include "host/screen_lines.h"
#include "platform/cp1250.h"
#include "program/kalprog.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "shell/forms.h"
#include "shell/main_window.h"
#include "support/keyboard_script.h"
#include "support/recording_speech.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

// How the player ends the program.
enum class Ending { kAltF4, kExitCommand, kWindowClose };

// Plays until the ending comes at the hint question; as the process ends it
// reports the screen's last written line and what was said last. A program
// that goes on prints what it did instead and ends with 1.
void PlayUntil(Ending ending, bool with_run) {
  CreateForms();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) _exit(3);
  const test::RecordingSpeech speech;
  test::ScopedMessenger messenger;
  messenger.end_process = [&speech](int exit_code) {
    const int row = scrcursor.getrow();
    std::string last = row > 0 ? Screen().Line(row - 1) : std::string();
    last.erase(last.find_last_not_of(' ') + 1);  // the row's padding
    const std::vector<std::string> said = speech.Spoken();
    std::fprintf(stderr, "ended with %d after: %s; said %zu texts, the last: %s\n", exit_code,
                 Cp1250ToUtf8(last).c_str(), said.size(), said.empty() ? "" : said.back().c_str());
    std::fflush(stderr);
    _exit(exit_code);
  };
  test::ChosenChance chance;
  chance.Choose(1);
  KeyboardScript keys(Form1);
  keys.Type("n");
  switch (ending) {
    case Ending::kAltF4:
      keys.Tap(Qt::Key_F4, "Alt+F4", Qt::AltModifier);
      break;
    case Ending::kExitCommand:
      keys.Then([] { Form1->Action(MenuItem::exitsubmenu)->trigger(); });
      break;
    case Ending::kWindowClose:
      keys.Then([] { Form1->close(); });
      break;
  }
  keys.Type("nnnnnnnnnnnnnnnn");
  if (with_run) {
    StartsubmenuClick();
    std::fprintf(stderr, "the game went on\n");
  } else {
    keys.WaitForEvent();
    keys.WaitForEvent();
    keys.WaitForEvent();
    std::fprintf(stderr, "the program went on\n");
  }
  _exit(1);
}

void PlayUntilAltF4(bool with_run) { PlayUntil(Ending::kAltF4, with_run); }

TEST(AltF4DeathTest, EndsTheProgramFromInsideTheGamesWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayUntilAltF4(true), testing::ExitedWithCode(0), "ended with 0 after: P.eje. si n.pov.du\\?");
}

// During a run every ending ends the process at once, at the question it came
// to: nothing more is printed or said.
class EndingDuringARunDeathTest : public testing::TestWithParam<Ending> {};

TEST_P(EndingDuringARunDeathTest, EndsTheProcessWithNothingMorePrintedOrSaid) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayUntil(GetParam(), true), testing::ExitedWithCode(0),
              "ended with 0 after: P.eje. si n.pov.du\\?; said 2 texts, the last: P.eje. si n.pov.du\\?\n");
}

std::string EndingName(const testing::TestParamInfo<Ending>& param) {
  constexpr const char* kNames[] = {"alt_f4", "exit_command", "window_close"};
  return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingDuringARunDeathTest,
                         testing::Values(Ending::kAltF4, Ending::kExitCommand, Ending::kWindowClose), EndingName);

// Another thread blocked reading a stream holds that stream's lock: the end
// must not wait for it (as a speech service's reader thread does).
void AltF4WhileAThreadBlocksReading() {
  alarm(10);  // a process that hangs instead of ending dies of the alarm
  int fds[2] = {-1, -1};
  if (pipe(fds) != 0) _exit(4);
  FILE* stream = fdopen(fds[0], "r");
  std::thread([stream] {
    char line[16];
    std::fgets(line, sizeof line, stream);
  }).detach();
  usleep(100 * 1000);
  CreateForms();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) _exit(3);
  QTest::keyClick(Form1->windowHandle(), Qt::Key_F4, Qt::AltModifier);
  _exit(1);
}

TEST(AltF4DeathTest, EndsWhileAnotherThreadBlocksReadingAStream) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AltF4WhileAThreadBlocksReading(), testing::ExitedWithCode(0), "");
}

TEST(AltF4DeathTest, EndsTheProgramWithoutARun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayUntilAltF4(false), testing::ExitedWithCode(0), "ended with 0");
}

}  // namespace
}  // namespace kalvera

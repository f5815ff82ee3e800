// Alt+F4 ends the program at once, also from inside a wait of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>
#include <thread>

#include "platform/cp1250.h"
#include "platform/user_messages.h"
#include "program/kalprog.h"
#include "runtime/screen.h"
#include "runtime/screen_lines.h"
#include "shell/commands.h"
#include "shell/forms.h"
#include "shell/main_window.h"
#include "support/keyboard_script.h"

namespace kalvera {
namespace {

// Reports the screen's last written line as the process ends.
void EndReportingTheScreen(int exit_code) {
  const int row = scrcursor.getrow();
  const std::string last = row > 0 ? Screen().Line(row - 1) : std::string();
  std::fprintf(stderr, "ended with %d after: %s\n", exit_code, Cp1250ToUtf8(last).c_str());
  std::fflush(stderr);
  _exit(exit_code);
}

void PlayUntilAltF4(bool with_run) {
  CreateForms();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) _exit(3);
  Messages().end_process = EndReportingTheScreen;
  DrawTown = [] { return 1.0; };
  KeyboardScript keys(Form1);
  keys.Type("n");
  keys.Tap(Qt::Key_F4, "Alt+F4", Qt::AltModifier);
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

TEST(AltF4DeathTest, EndsTheProgramFromInsideTheGamesWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayUntilAltF4(true), testing::ExitedWithCode(0), "ended with 0 after: P.eje. si n.pov.du\\?");
}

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

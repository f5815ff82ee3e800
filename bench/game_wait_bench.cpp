// The CPU the program uses while the game waits for a letter: the main window
// (offscreen) runs the game, the player answers the two questions and then
// thinks for 10 seconds before finishing the game. Prints the figures.
// Runs in the folder of the program's data files (or the one given second).
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/shared_state.h"
#include "host/host.h"
#include "program/kalprog.h"
#include "shell/commands.h"
#include "shell/forms.h"
#include "shell/main_window.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Types the keys from start_ms on, one every 50 ms: a key typed before the
// program took the one before it would replace it.
void TypeFrom(int start_ms, const char* keys) {
  for (int i = 0; keys[i] != '\0'; ++i) {
    const char key = keys[i];
    QTimer::singleShot(start_ms + 50 * i, Qt::PreciseTimer,
                       [key] { QTest::keyClick(kalvera::Form1->windowHandle(), key); });
  }
}

}  // namespace

namespace {
// Every RND is 0.005: every game draws the first town, "praha".
class FirstTown final : public kalvera::Chance {
 public:
  double Next() override { return 0.005; }
  void Seed(std::uint64_t /*seed*/) override {}
  void SeedFromClock() override {}
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int wait_ms = argc > 1 ? std::atoi(argv[1]) : 10000;
  QApplication app(argc, argv);
  QDir::setCurrent(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KALVERA_RUN_DIR));
  kalvera::CreateForms();
  // Silent, so that the scripted keys never come while a line is spoken: the
  // one-key latch would keep only the later of two keys.
  kalvera::VoiceAllowed = false;
  kalvera::Form1->show();
  kalvera::Form1->activateWindow();  // the player's window has the keyboard (and a blinking caret)
  FirstTown first_town;
  kalvera::TheHost().chance.Install(&first_town);

  double cpu_start = 0, wall_start = 0, cpu_used = 0, wall_used = 0;
  TypeFrom(100, "nn");  // no rules, no hint
  QTimer::singleShot(500, Qt::PreciseTimer, [&] {
    cpu_start = CpuSeconds();
    wall_start = WallSeconds();
  });
  QTimer::singleShot(500 + wait_ms, Qt::PreciseTimer, [&] {
    cpu_used = CpuSeconds() - cpu_start;
    wall_used = WallSeconds() - wall_start;
  });
  TypeFrom(600 + wait_ms, "prahan");  // the player wins and plays no more
  QTimer::singleShot(0, [&app] {
    kalvera::StartsubmenuClick();
    app.quit();
  });
  QTimer::singleShot(5000 + wait_ms, [] {
    std::fprintf(stderr, "the game did not end: a key was lost\n");
    std::_Exit(1);
  });
  QApplication::exec();

  std::printf("waiting for a letter: %.2f s of wall time, %.1f ms of CPU, %.3f%% of one core\n", wall_used,
              cpu_used * 1000.0, wall_used > 0 ? 100.0 * cpu_used / wall_used : 0.0);
  kalvera::DestroyForms();
  return 0;
}

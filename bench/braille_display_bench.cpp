// PRINTs lines with the Braille display's outlet connected to BRLTTY
// (BRLAPI_HOST and BRLAPI_AUTH from the environment) and writes, for each, the
// moment of the PRINT on the monotonic clock: "printed N NANOSECONDS".
// bench/braille_display.sh is the display and matches them to what it shows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "host/host.h"
#include "outlets/braille_display/brlapi_display.h"
#include "runtime/screen.h"

namespace {

// Runs the event loop for a while, where the display's connection lives.
void RunEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::stoi(argv[1]) : 50;
  kalvera::TheHost().outlets.Add(kalvera::BrailleDisplayOutlet());
  kalvera::SetBrailleDisplayOn(true);
  QElapsedTimer waited;
  waited.start();
  while (!kalvera::BrailleDisplayReady() && waited.elapsed() < 10000) RunEventsFor(10);
  if (!kalvera::BrailleDisplayReady()) {
    std::fprintf(stderr, "no display within 10 s\n");
    return 1;
  }
  RunEventsFor(500);
  for (int i = 0; i < count; ++i) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    kalvera::PRINT("line " + std::to_string(i), 0);
    std::printf("printed %d %lld\n", i,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    RunEventsFor(150);
  }
  return 0;
}

// How long the start waits for the desktop's settings service: the questions
// for the text size and colours asked on the session bus as the program asks
// them, timed a few times. Prints the time of each round and what was read;
// fails when a round took longer than the limit (seconds, first argument).
// bench/desktop_preferences.sh runs it against the stand-in service.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop_preferences.h"

namespace {

void PrintRead(const kalvera::DesktopPreferences& read) {
  if (read.text_scaling_factor)
    std::printf("  text scaling %.2f", *read.text_scaling_factor);
  else
    std::printf("  no text scaling");
  std::printf(read.high_contrast ? (*read.high_contrast ? ", high contrast" : ", normal contrast") : ", no contrast");
  std::printf(read.prefers_dark ? (*read.prefers_dark ? ", dark" : ", light") : ", no colour scheme");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const double limit_s = argc > 1 ? std::atof(argv[1]) : 2.0;
  QCoreApplication app(argc, argv);
  constexpr int kRounds = 3;
  double longest_s = 0;
  for (int round = 1; round <= kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const kalvera::DesktopPreferences read = kalvera::ReadDesktopPreferencesFromBus();
    const double took_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took_s > longest_s) longest_s = took_s;
    std::printf("round %d: %.3f s", round, took_s);
    PrintRead(read);
  }
  std::printf("longest %.3f s, limit %.3f s\n", longest_s, limit_s);
  return longest_s <= limit_s ? 0 : 1;
}

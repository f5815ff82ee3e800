#pragma once
// The one way the benchmarks time an action: the mean over many runs.
#include <chrono>

namespace kalvera::bench {

template <typename Action>
double NanosecondsEach(int repeats, Action action) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) action();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / repeats;
}

template <typename Action>
double MicrosecondsEach(int repeats, Action action) {
  return NanosecondsEach(repeats, action) / 1000.0;
}

}  // namespace kalvera::bench

#include "platform/sleep.h"

#include <chrono>
#include <thread>

namespace kalvera {

namespace {
std::function<void(int)>& Sleeper() {
  static std::function<void(int)> sleeper;
  return sleeper;
}
}  // namespace

void SleepMs(int duration_ms) {
  if (Sleeper()) {
    Sleeper()(duration_ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

void InstallSleep(std::function<void(int)> sleeper) { Sleeper() = std::move(sleeper); }

}  // namespace kalvera

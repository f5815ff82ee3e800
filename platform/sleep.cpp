#include "platform/sleep.h"

#include <chrono>
#include <thread>

namespace kalvera {

namespace {
class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(int duration_ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms)); }
};
ThreadSleeper thread_sleeper;
}  // namespace

HostPart<Sleeper>& SleeperPart() {
  static HostPart<Sleeper> part(thread_sleeper);
  return part;
}

void SleepMs(int duration_ms) { SleeperPart().Get().Sleep(duration_ms); }

}  // namespace kalvera

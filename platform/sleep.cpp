#include "platform/sleep.h"

#include <chrono>
#include <thread>

namespace kalvera {

namespace {
class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(int duration_ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms)); }
};
// The part with its default, which keeps no state of its own.
struct SleeperSlot {
  ThreadSleeper thread_sleeper;
  HostPart<Sleeper> part{thread_sleeper};
};
}  // namespace

HostPart<Sleeper>& SleeperPart() {
  static SleeperSlot slot;
  return slot.part;
}

void SleepMs(int duration_ms) { SleeperPart().Get().Sleep(duration_ms); }

}  // namespace kalvera

#pragma once
// A sleep of the whole thread (no messages processed). Tests install a
// sleeper that counts the pauses instead of waiting them out.
#include "platform/host_part.h"

namespace kalvera {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int duration_ms) = 0;
};

// The sleeper in use: the thread's own sleep unless another is installed.
HostPart<Sleeper>& SleeperPart();
void SleepMs(int duration_ms);

}  // namespace kalvera

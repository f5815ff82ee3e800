#pragma once
// The message loop as the machine's waits see it. Every wait runs
//   ProcessPending(); while (flag) { WaitForEvent(); }
// so that a wait costs no CPU between events (see WaitWhile).
#include <functional>

#include "platform/host_part.h"

namespace kalvera {

class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Handles every message that is pending, then returns.
  virtual void ProcessPending() = 0;
  // Blocks until at least one message has arrived and handles what came.
  virtual void WaitForEvent() = 0;
};

// The pump in use: the Qt event loop unless a test installed another one.
HostPart<MessagePump>& PumpPart();
MessagePump& Pump();
// Installs a pump (nullptr restores the Qt one); returns the previous one.
MessagePump* InstallPump(MessagePump* pump);

// Processes messages until keep_waiting() turns false; blocks between events.
void WaitWhile(const std::function<bool()>& keep_waiting);
// The same, for at most limit_ms: a timer ends the wait when nothing else
// does. False when the limit ended it.
bool WaitWhileAtMost(const std::function<bool()>& keep_waiting, int limit_ms);

}  // namespace kalvera

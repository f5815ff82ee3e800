#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace kalvera {

namespace {

class QtMessagePump final : public MessagePump {
 public:
  void ProcessPending() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  void WaitForEvent() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
};

// The part with its default, which keeps no state of its own.
struct PumpSlot {
  QtMessagePump qt_pump;
  HostPart<MessagePump> part{qt_pump};
};

}  // namespace

HostPart<MessagePump>& PumpPart() {
  static PumpSlot slot;
  return slot.part;
}

MessagePump& Pump() { return PumpPart().Get(); }

MessagePump* InstallPump(MessagePump* pump) { return PumpPart().Install(pump); }

void WaitWhile(const std::function<bool()>& keep_waiting) {
  MessagePump& pump = Pump();
  pump.ProcessPending();
  while (keep_waiting()) pump.WaitForEvent();
}

bool WaitWhileAtMost(const std::function<bool()>& keep_waiting, int limit_ms) {
  // The timer's event wakes the pump, so the wait needs no polling.
  bool expired = false;
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, [&expired] { expired = true; });
  limit.start(limit_ms);
  MessagePump& pump = Pump();
  pump.ProcessPending();
  while (keep_waiting()) {
    if (expired) return false;
    pump.WaitForEvent();
  }
  return true;
}

}  // namespace kalvera

#pragma once
// Helpers of the speech tests: recorded message boxes and a pump that counts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/cp1250.h"
#include "platform/message_pump.h"
#include "support/stub_host.h"

namespace kalvera::test {

// Records message boxes (UTF-8) and the end of the process while it lives.
class RecordedMessages {
 public:
  RecordedMessages() {
    messenger_.show_message = [this](const std::string& text) { shown.push_back(Cp1250ToUtf8(text)); };
    messenger_.show_error = [this](const std::string& text) { errors.push_back(Cp1250ToUtf8(text)); };
    messenger_.end_process = [](int code) { throw ProcessEnded(code); };
  }
  std::vector<std::string> shown;
  std::vector<std::string> errors;

 private:
  ScopedMessenger messenger_;
};

// The Qt pump, counting its passes; before_wait runs at the start of every
// blocking pass (as a key handler would run inside the wait).
class CountingPump final : public MessagePump {
 public:
  CountingPump() : previous_(InstallPump(this)) {}
  ~CountingPump() override { InstallPump(previous_); }
  void ProcessPending() override {
    ++pending_passes;
    QCoreApplication::processEvents();
  }
  void WaitForEvent() override {
    ++blocking_passes;
    if (before_wait) before_wait();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  int pending_passes = 0;
  int blocking_passes = 0;
  std::function<void()> before_wait;

 private:
  MessagePump* previous_ = nullptr;
};

// Names the cases of a table by their name member.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& param_info) const {
    return param_info.param.name;
  }
};

inline std::string Cp(const char* utf8) { return Utf8ToCp1250(utf8); }

}  // namespace kalvera::test

#pragma once
// Records the message and error boxes the logic asks for (as UTF-8) while it
// lives, and puts the previous handlers back when it goes.
#include <functional>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/stub_host.h"

namespace kalvera {

class RecordedMessages {
 public:
  RecordedMessages() {
    messenger_.show_message = [this](const std::string& text) { messages.push_back(Cp1250ToUtf8(text)); };
    messenger_.show_error = [this](const std::string& text) { errors.push_back(Cp1250ToUtf8(text)); };
  }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  // The end of the process goes here instead.
  void OnEndProcess(std::function<void(int)> end) { messenger_.end_process = std::move(end); }

  std::vector<std::string> messages;
  std::vector<std::string> errors;

 private:
  test::ScopedMessenger messenger_;
};

}  // namespace kalvera

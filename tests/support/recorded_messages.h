#pragma once
// Records the message and error boxes the logic asks for (as UTF-8) while it
// lives, and puts the previous handlers back when it goes.
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "platform/user_messages.h"

namespace kalvera {

class RecordedMessages {
 public:
  RecordedMessages() : saved_(Messages()) {
    Messages().show_message = [this](const std::string& text) { messages.push_back(Cp1250ToUtf8(text)); };
    Messages().show_error = [this](const std::string& text) { errors.push_back(Cp1250ToUtf8(text)); };
  }
  ~RecordedMessages() { Messages() = saved_; }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  std::vector<std::string> messages;
  std::vector<std::string> errors;

 private:
  UserMessages saved_;
};

}  // namespace kalvera

#pragma once
// Message boxes and the end of the process, as the logic asks for them. The
// window layer installs the real ones; tests install recorders.
#include <functional>
#include <string>

namespace kalvera {

struct UserMessages {
  // An information box with an OK button (text in Windows-1250).
  std::function<void(const std::string&)> show_message;
  // The standard error box for an error that abandoned a command.
  std::function<void(const std::string&)> show_error;
  // Ends the process at once, with the given exit code.
  std::function<void(int)> end_process;
};

// Without a window these write to standard error; end_process calls _exit.
UserMessages& Messages();
void ShowMessage(const std::string& cp1250_text);
void ShowError(const std::string& cp1250_text);
[[noreturn]] void EndProcessNow(int exit_code = 0);

}  // namespace kalvera

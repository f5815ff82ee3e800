#include "platform/user_messages.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cp1250.h"

namespace kalvera {

namespace {
// Only the program's own output: flushing every stream would wait for ever on
// one that another thread holds while it blocks reading (a speech service's
// pipe), and the process would never end.
void FlushOwnOutput() {
  std::fflush(stdout);
  std::fflush(stderr);
}
}  // namespace

UserMessages& Messages() {
  static UserMessages messages{
      [](const std::string& text) { std::fprintf(stderr, "%s\n", Cp1250ToUtf8(text).c_str()); },
      [](const std::string& text) { std::fprintf(stderr, "error: %s\n", Cp1250ToUtf8(text).c_str()); },
      [](int code) {
        FlushOwnOutput();
        _exit(code);
      },
  };
  return messages;
}

void ShowMessage(const std::string& cp1250_text) { Messages().show_message(cp1250_text); }
void ShowError(const std::string& cp1250_text) { Messages().show_error(cp1250_text); }

void EndProcessNow(int exit_code) {
  Messages().end_process(exit_code);
  // An installed handler must not return; if it does, end all the same.
  FlushOwnOutput();
  _exit(exit_code);
}

}  // namespace kalvera

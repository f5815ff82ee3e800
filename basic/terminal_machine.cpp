/*
 * Runs a compiled program against a plain terminal or a script's pipe. Print turns Windows-1250
 * text into UTF-8 and follows the column the way an 80-column screen with 8-wide zones would.
 * Inkey puts the terminal into one-key mode and polls for a single UTF-8 character, while ReadLine
 * puts it back into line mode and reads bytes up to LF. One file-level flag is set by the SIGINT
 * handler and also when input ends during Inkey. StopRequested returns that flag, and ReadByte
 * gives up on it. The destructor puts line mode back.
 */
#include "basic/terminal_machine.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "platform/cp1250.h"
#include "runtime/primitives.h"

namespace kalvera::basic {

namespace {

constexpr int kColumns = 80;
// Used only after an INKEY$ that came back empty. The first poll returns at once; later empty
// polls sleep up to 10 ms, or less if a key arrives.
constexpr int kEmptyInkeyWaitMs = 10;

// Shared by every TerminalMachine. The signal handler and Inkey's end of input set it;
// StopRequested and ReadByte read it.
std::atomic<bool> interrupted{false};

void OnInterrupt(int /*signal*/) { interrupted = true; }

// Written only by a successful switch to one-key mode, then restored when that mode is switched
// off.
termios saved_terminal{};

void WriteOut(const std::string& utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

// The byte count of a UTF-8 sequence from its first byte (1 for a stray byte).
int SequenceLength(unsigned char lead) {
  // For example, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. Continuation bytes, 0xC0–0xC1 and
  // 0xF8–0xFF give 1, so such a byte is read on its own.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// A read cut short by a signal is retried, unless that signal was the interrupt. Returns false at
// end of input and on any other error.
bool ReadByte(unsigned char& byte) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) return true;
    if (n == 0) return false;
    if (errno != EINTR || interrupted) return false;
  }
}

}  // namespace

TerminalMachine::TerminalMachine(bool seeded) : seeded_(seeded) {}

TerminalMachine::~TerminalMachine() {
  KeysOneByOne(false);
  std::fflush(stdout);
}

void TerminalMachine::CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // sa_flags is left zero, so there is no SA_RESTART. A read blocked in ReadByte therefore returns
  // EINTR and sees the flag.
  sigaction(SIGINT, &action, nullptr);
}

void TerminalMachine::KeysOneByOne(bool on) {
  // Does nothing when the mode is already the one asked for, or when stdin is a pipe or a file. If
  // getting or setting the attributes fails, keys_one_by_one_ stays unchanged, so the next call
  // tries again.
  if (on == keys_one_by_one_ || !isatty(STDIN_FILENO)) return;
  if (on) {
    if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return;
    termios raw = saved_terminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // VMIN 1 and VTIME 0 make read return after each single byte.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  } else {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  }
  keys_one_by_one_ = on;
}

void TerminalMachine::Print(const std::string& text, std::uint8_t separator) {
  WriteOut(Cp1250ToUtf8(text));
  // The column follows the machine's 80-column screen, which wraps long lines.
  int column = column_ + static_cast<int>(text.size());
  // Wrap example: column 70 plus 15 characters gives 85, which becomes 5. A total of exactly 160
  // gives 80 rather than 0.
  if (column > kColumns) column = column % kColumns == 0 ? kColumns : column % kColumns;
  switch (separator) {
    case 0:
      WriteOut("\n");
      column = 0;
      break;
    case 2: {
      // The zones as the machine's screen sets them.
      if (column >= 73) {
        WriteOut("\n");
        column = 0;
        break;
      }
      // Trace: column 3 pads 5 to reach 8; column 8 pads 0; column 9 pads 1 to reach 10.
      const int pad = (column % 8 == 1) ? 1 : (8 - column % 8) % 8;
      WriteOut(std::string(static_cast<std::size_t>(pad), ' '));
      column += pad;
      break;
    }
    default:
      break;
  }
  column_ = column;
}

void TerminalMachine::Cls() {
  if (isatty(STDOUT_FILENO)) WriteOut("\x1b[H\x1b[2J");
  column_ = 0;
}

std::optional<std::string> TerminalMachine::ReadCharacter(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, timeout_ms);
  // A timeout, or a poll interrupted by a signal, counts as "no key" rather than end of input.
  if (ready == 0 || (ready < 0 && errno == EINTR)) return std::string();
  unsigned char lead = 0;
  if (ready < 0 || !ReadByte(lead)) return std::nullopt;
  std::string utf8(1, static_cast<char>(lead));
  // If input ends partway through a sequence, the bytes read so far are converted as they are.
  for (int i = 1; i < SequenceLength(lead); ++i) {
    unsigned char next = 0;
    if (!ReadByte(next)) break;
    utf8 += static_cast<char>(next);
  }
  if (utf8 == "\n" || utf8 == "\r") return std::string("\r");
  if (utf8 == "\x7f") return std::string("\b");
  return Utf8ToCp1250(utf8);
}

std::string TerminalMachine::Inkey() {
  std::fflush(stdout);
  KeysOneByOne(true);
  // Flushes first so the program's output is visible before any wait.
  const int wait_ms = last_inkey_empty_ ? kEmptyInkeyWaitMs : 0;
  std::optional<std::string> key = ReadCharacter(wait_ms);
  if (!key) {
    // Nothing more will come: a program waiting for a key would wait forever.
    input_ended_ = true;
    // Makes StopRequested true, so the run ends instead of polling forever.
    interrupted = true;
    key = std::string();
  }
  last_inkey_empty_ = key->empty();
  return *key;
}

std::optional<std::string> TerminalMachine::ReadLine() {
  std::fflush(stdout);
  // Line mode lets the terminal echo and edit the line before Enter.
  KeysOneByOne(false);
  std::string line;
  for (;;) {
    unsigned char byte = 0;
    if (!ReadByte(byte)) {
      if (line.empty()) {
        // A partial last line without LF is still returned. End of input is recorded only when
        // Ctrl+C was not the cause.
        input_ended_ = !interrupted;
        return std::nullopt;
      }
      break;
    }
    if (byte == '\n') break;
    line += static_cast<char>(byte);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A terminal has echoed the line and its Enter; from a pipe or a file it is
  // written here, so that a script's output reads as the session did.
  if (!isatty(STDIN_FILENO)) WriteOut(line + "\n");
  column_ = 0;
  return Utf8ToCp1250(line);
}

void TerminalMachine::Beep() {
  if (isatty(STDOUT_FILENO)) WriteOut("\a");
}

std::uint8_t TerminalMachine::Peek(double address) { return PEEK(address); }

double TerminalMachine::Rnd(double x) {
  // While the run is seeded, a negative argument is replaced by RND(0) so it cannot reseed;
  // RANDOMIZE below does nothing for the same reason.
  if (x < 0 && seeded_) return RND(0);
  return RND(x);
}

void TerminalMachine::Randomize() {
  if (!seeded_) RND(-1);
}

void TerminalMachine::Report(const std::string& message) {
  // Flushes stdout first, so the message appears after what was printed when both streams share a
  // terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", Cp1250ToUtf8(message).c_str());
}

bool TerminalMachine::StopRequested() { return interrupted; }

}  // namespace kalvera::basic

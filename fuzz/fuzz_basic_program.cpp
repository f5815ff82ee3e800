// A BASIC program of any bytes: it loads or is refused with a BasicError, and
// what loads runs to an end (END, an error, the step limit) on a silent
// machine, without throwing, with sane prints and a line for every error.
//
// The bytes up to a NUL followed by 0x01 are the program; those after it are
// what the user types: lines for INPUT, keys for INKEY$.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/basic_machine.h"
#include "basic/basic_program.h"
#include "fuzz/scratch_file.h"

namespace {

using namespace kalvera;
using namespace kalvera::basic;

constexpr std::string_view kInputMark{"\0\1", 2};
constexpr std::string_view kDefaultInput = "1\nA\n2,3\n\"X\",-4.5E3\n";
constexpr int kColumns = 80;
constexpr int kLinesToRead = 6;

// Nothing heard or shown; keys and lines from the input, then none.
class SilentMachine final : public BasicMachine {
 public:
  explicit SilentMachine(std::string_view input) : input_(input) {}

  void Print(const std::string& text, std::uint8_t separator) override {
    fuzz::Check(separator <= 2, "PRINT gave a separator other than 0, 1 or 2");
    int column = column_ + static_cast<int>(text.size() % kColumns);
    if (column > kColumns) column -= kColumns;
    if (separator == 0 || (separator == 2 && column >= 73)) column = 0;
    if (separator == 2 && column != 0) column += (column % 8 == 1) ? 1 : (8 - column % 8) % 8;
    column_ = column;
  }
  int Column() const override { return column_; }
  void Cls() override { column_ = 0; }

  std::string Inkey() override {
    // Every other call finds no key, as when the user is slow.
    if (++inkey_calls_ % 2 == 0 || key_ >= input_.size()) return {};
    return std::string(1, input_[key_++]);
  }
  std::optional<std::string> ReadLine() override {
    if (lines_read_ >= kLinesToRead || line_start_ > input_.size()) return std::nullopt;
    ++lines_read_;
    std::size_t end = input_.find('\n', line_start_);
    if (end == std::string_view::npos) end = input_.size();
    std::string line(input_.substr(line_start_, end - line_start_));
    line_start_ = end + 1;
    return line;
  }

  void Beep() override {}
  void Click(double /*n*/) override {}
  void Sound(const std::vector<double>& /*frequencies_hz*/, double /*duration_ms*/, double /*wave_set*/) override {}
  std::uint8_t Peek(double address) override {
    return address >= 0 && address < 65536 ? static_cast<std::uint8_t>(static_cast<int>(address) * 7) : 0;
  }
  double Rnd(double x) override {
    if (x > 0) state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  void Randomize() override { state_ ^= 0x9E3779B97F4A7C15ULL; }
  void Report(const std::string& message) override {
    fuzz::Check(!message.empty(), "an exception was reported without a message");
  }
  bool StopRequested() override { return false; }

 private:
  std::string_view input_;
  int column_ = 0;
  std::size_t key_ = 0;
  long inkey_calls_ = 0;
  std::size_t line_start_ = 0;
  int lines_read_ = 0;
  std::uint64_t state_ = 26;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = bytes.find(kInputMark);
  const std::string source(bytes.substr(0, mark));
  const std::string_view input =
      mark == std::string_view::npos ? kDefaultInput : bytes.substr(mark + kInputMark.size());

  RunLimits limits;
  limits.step_limit = 100000;
  // Smaller than a user's limits, so that one input stays quick.
  limits.array_elements = 1 << 20;
  limits.string_bytes = 1 << 16;
  limits.all_strings_bytes = 1 << 22;
  limits.gosub_depth = 1000;

  std::shared_ptr<const CompiledProgram> program;
  try {
    program = LoadBasicProgram(source, limits);
  } catch (const BasicError& error) {
    fuzz::Check(error.kind() != ErrorKind::kNone, "a program was refused without an error");
    fuzz::Check(!ErrorMessage(error.kind(), error.line()).empty(), "a refusal has no message");
    return 0;
  }
  fuzz::Check(program != nullptr, "a program loaded as nothing");

  SilentMachine machine(input);
  const RunOutcome outcome = RunBasicProgram(*program, machine, limits);
  switch (outcome.end) {
    case RunOutcome::End::kEnd:
      fuzz::Check(outcome.error == ErrorKind::kNone, "a run ended at END with an error");
      break;
    case RunOutcome::End::kError:
      fuzz::Check(outcome.error != ErrorKind::kNone, "a run ended in an error without its kind");
      fuzz::Check(outcome.line > 0, "a run ended in an error without its line");
      // The window shows the line's text with the message.
      fuzz::Check(!SourceLine(*program, outcome.line).empty(), "the line of an error has no text");
      break;
    case RunOutcome::End::kInterrupted:
      fuzz::Fail("a run was interrupted though no stop was asked for");
  }
  return 0;
}

// kalvera-basic: runs a program of the machine's BASIC in a terminal or a
// script. kalvera-basic [--seed N] FILE.bas (a bare name that is no file here
// is looked for among the programs that came with the machine)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "base/resource_localizer.h"
#include "basic/basic_program.h"
#include "basic/terminal_machine.h"
#include "platform/cp1250.h"
#include "platform/file_places.h"
#include "runtime/primitives.h"
#include "runtime/ram_image.h"

namespace {

using namespace kalvera;
using namespace kalvera::basic;

constexpr int kStatusError = 1;
constexpr int kStatusUsage = 2;
constexpr int kStatusInterrupted = 130;
// Far beyond any program typed by hand; a bigger file is not one.
constexpr std::streamsize kLargestFile = 64 * 1024 * 1024;

// A message after output that ended mid-line starts a line of its own where
// both go to one terminal.
void SayError(const std::string& cp1250, int column = 0) {
  if (column != 0 && isatty(STDOUT_FILENO) && isatty(STDERR_FILENO)) std::fputc('\n', stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", Cp1250ToUtf8(cp1250).c_str());
}

int Usage() {
  std::fprintf(stderr, "usage: kalvera-basic [--seed N] FILE.bas\n");
  return kStatusUsage;
}

// The messages' language: KALVERA_LANGUAGE (czech, english, slovak), else the
// locale's (cs, sk), else English.
std::int32_t ChosenLanguage() {
  const auto starts = [](const char* value, const char* prefix) {
    return value != nullptr && std::strncmp(value, prefix, std::strlen(prefix)) == 0;
  };
  if (const char* chosen = std::getenv("KALVERA_LANGUAGE")) {
    if (starts(chosen, "cz")) return kCzechLanguage;
    if (starts(chosen, "sl")) return kSlovakLanguage;
    if (starts(chosen, "en")) return kEnglishLanguage;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    if (starts(value, "cs")) return kCzechLanguage;
    if (starts(value, "sk")) return kSlovakLanguage;
    return kEnglishLanguage;
  }
  return kEnglishLanguage;
}

bool ReadWholeFile(const char* path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kLargestFile) return false;
  file.seekg(0);
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// A name without a folder that is no file here is one of the programs that
// came with the machine (kalvera-basic sibenice.bas).
std::string ProgramPath(const char* path) {
  std::error_code error;
  if (std::strchr(path, '/') != nullptr || std::filesystem::exists(path, error)) return path;
  const std::string shipped = ProgramFilePlaces().programs_folder + "/" + path;
  return std::filesystem::is_regular_file(shipped, error) ? shipped : path;
}

}  // namespace

int main(int argc, char** argv) {
  bool seeded = false;
  unsigned long long seed = 0;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      char* end = nullptr;
      seed = std::strtoull(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0') return Usage();
      seeded = true;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return Usage();
    } else if (path == nullptr) {
      path = argv[i];
    } else {
      return Usage();
    }
  }
  if (path == nullptr) return Usage();
  LanguageBase = ChosenLanguage();

  std::string bytes;
  if (!ReadWholeFile(ProgramPath(path).c_str(), bytes)) {
    std::fprintf(stderr, "kalvera-basic: %s: %s\n", path,
                 errno != 0 ? std::strerror(errno) : "not a BASIC program");
    return kStatusError;
  }
  std::shared_ptr<const CompiledProgram> program;
  try {
    program = LoadBasicProgram(bytes);
  } catch (const BasicError& error) {
    SayError(ErrorMessage(error.kind(), error.line()));
    return kStatusError;
  }

  if (seeded) SeedRnd(seed);
  // PEEK reads the machine's memory image where one lies in the working folder.
  try {
    LoadRamImage();
  } catch (const std::exception&) {
  }
  TerminalMachine::CatchInterrupt();
  TerminalMachine machine(seeded);
  const RunOutcome outcome = RunBasicProgram(*program, machine);
  switch (outcome.end) {
    case RunOutcome::End::kEnd:
      return 0;
    case RunOutcome::End::kError:
      SayError(ErrorMessage(outcome.error, outcome.line), machine.Column());
      return kStatusError;
    case RunOutcome::End::kInterrupted:
      if (machine.InputEnded()) {
        SayError(ErrorMessage(ErrorKind::kEndOfInput, outcome.line), machine.Column());
        return kStatusError;
      }
      SayError(InterruptedMessage(outcome.line), machine.Column());
      return kStatusInterrupted;
  }
  return kStatusError;
}

// A key-names file of any bytes: it loads, or fails with the error the program
// reports, and every name it loaded is one line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/scratch_file.h"
#include "speech/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalvera;
  const std::string path = fuzz::WriteScratchFile("names.kky", data, size);
  try {
    LoadKeyNamesFrom(path);
  } catch (const std::runtime_error& error) {
    const std::string_view message = error.what();
    // The message is a C string, so a NUL in the number part cuts it short.
    const bool cut_at_nul =
        std::string_view(reinterpret_cast<const char*>(data), size).find('\0') != std::string_view::npos;
    if (!message.starts_with("'") || !(message.ends_with("' is not a valid integer value") || cut_at_nul)) {
      std::fprintf(stderr, "message: %s\n", error.what());
      fuzz::Fail("a key-names file failed with an unexpected message");
    }
  }
  // Whatever was loaded is a name of one line.
  for (const echokeytype& entry : EchoKeys)
    fuzz::Check(entry.name.find('\n') == std::string::npos, "a name holds a line break");
  return 0;
}

#pragma once
// The readers under fuzzing take a file name: each input is written to a file
// in a scratch folder of this process (on /dev/shm when there is one, so the
// writes and syncs stay in memory). The folder is removed at exit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvera::fuzz {

// The scratch folder, created at the first call.
const std::string& ScratchFolder();
// Writes the bytes to name inside the scratch folder and returns its path;
// aborts when the file cannot be written, since every later check would lie.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// What reading an INI value gives for a written one: line breaks turned to
// blanks, and the blanks around it dropped.
std::string ValueAsRead(std::string_view written);

// Stops the run with a message: a property of the reader did not hold.
[[noreturn]] void Fail(const char* what);
inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

}  // namespace kalvera::fuzz

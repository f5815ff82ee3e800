#pragma once
// The folder the build writes the program and its data files to (the test
// main puts it in KALVERA_RUN_DIR).
#include <cstdlib>
#include <string>

namespace kalvera {

inline std::string RunDir() {
  const char* folder = std::getenv("KALVERA_RUN_DIR");
  return folder != nullptr ? folder : "";
}

}  // namespace kalvera

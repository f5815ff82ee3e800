#pragma once
// Reading a whole data file (key names, Braille table), failing with the
// input/output error texts the program reports: "File not found" and the like.
#include <string>

namespace kalvera {

// The file's bytes; throws std::runtime_error with InputOutputErrorText.
std::string ReadDataFile(const std::string& path);
std::string InputOutputErrorText(int error_number);

}  // namespace kalvera

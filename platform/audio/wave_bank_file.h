#pragma once
// The wave bank file "sounds.dat" (layout in docs/sounds-format.md).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/wave.h"

namespace kalvera {

// A bank that cannot be read: the message says what is wrong with it.
class WaveBankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits that a sound bank never comes near; a file past them is damaged.
inline constexpr std::size_t kMaxWaves = 4096;
inline constexpr std::size_t kMaxWaveNameLength = 64;
inline constexpr std::size_t kMaxWaveSamples = 48000 * 60;
inline constexpr std::int32_t kMaxWaveRateHz = 1000000;

std::string SerializeWaveBank(const std::vector<Wave>& waves);
// Throws WaveBankError; never reads past the end of bytes.
std::vector<Wave> ParseWaveBank(std::string_view bytes);
// Reads and parses a file; a file that cannot be read is a WaveBankError too.
std::vector<Wave> ReadWaveBankFile(const std::string& path);

}  // namespace kalvera

#pragma once
// How long a wait for speech may take before it is given up.
#include <algorithm>
#include <cstddef>

namespace kalvera {

// speech-dispatcher sends no end of speech when it has no sound server to play
// through, or when it dies while it speaks: a wait for speech ends after the
// time the text could take at the slowest rate.
inline constexpr int kSpeechWaitBaseMs = 5000;
inline constexpr int kSpeechWaitPerByteMs = 200;
inline constexpr std::size_t kSpeechWaitMaxBytes = 10000;

// The time the bytes of every text a wait waits for could take at the slowest rate.
inline int SpeechWaitLimitMs(std::size_t bytes) {
  return kSpeechWaitBaseMs + kSpeechWaitPerByteMs * static_cast<int>(std::min(bytes, kSpeechWaitMaxBytes));
}

}  // namespace kalvera

#pragma once
// How long a wait for speech may take before it is given up.
#include <algorithm>
#include <string>

namespace kalvera {

// speech-dispatcher sends no end of speech when it has no sound server to play
// through, or when it dies while it speaks: a wait for speech ends after the
// time the text could take at the slowest rate.
inline constexpr int kSpeechWaitBaseMs = 5000;
inline constexpr int kSpeechWaitPerByteMs = 200;
inline constexpr std::size_t kSpeechWaitMaxBytes = 10000;

// The time the text could take at the slowest rate, from every text queued
// for the wait.
inline int SpeechWaitLimitMs(const std::string& text) {
  return kSpeechWaitBaseMs + kSpeechWaitPerByteMs * static_cast<int>(std::min(text.size(), kSpeechWaitMaxBytes));
}

}  // namespace kalvera

#pragma once
// Records the monitor of a PulseAudio sink on a thread of its own and keeps, for
// every sample, the moment it was captured (steady clock), so that what a user
// would hear can be timed against the program's own calls.
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kalvera::bench {

using Clock = std::chrono::steady_clock;

class MonitorRecorder {
 public:
  // Throws when the monitor cannot be opened.
  explicit MonitorRecorder(const std::string& source);
  ~MonitorRecorder();

  // The first sample after `from` louder than the threshold; nothing before `until`.
  bool FirstAudibleAfter(Clock::time_point from, Clock::time_point until, Clock::time_point& at) const;
  // The start of the first stretch after `from` with nothing louder than the
  // threshold for quiet_ms, or false when none began before `until`.
  bool SilenceAfter(Clock::time_point from, Clock::time_point until, double quiet_ms, Clock::time_point& at) const;
  // Waits until the monitor has been quiet for quiet_ms (or timeout_ms passed).
  void WaitForQuiet(double quiet_ms, double timeout_ms) const;
  // The last moment recorded so far.
  Clock::time_point Now() const;

  static constexpr int kRateHz = 48000;
  static constexpr float kAudible = 0.01f;  // -40 dB of full scale

 private:
  void Record();
  Clock::time_point TimeOf(std::size_t index) const;

  void* stream_ = nullptr;  // pa_simple
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<float> samples_;
  // When the first sample of each chunk was captured.
  std::vector<Clock::time_point> chunk_starts_;
  // The recent chunks' estimates of when sample 0 was captured, the earliest
  // first (a sliding minimum).
  std::deque<std::pair<std::size_t, Clock::time_point>> recent_origins_;
  std::thread thread_;
};

}  // namespace kalvera::bench

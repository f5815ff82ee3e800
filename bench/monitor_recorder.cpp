#include "monitor_recorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kalvera::bench {

namespace {
constexpr std::size_t kChunkFrames = 96;  // 2 ms: the resolution of every figure
// Half a second of chunks: long enough that one of them was read at once,
// short enough that the sink's clock cannot run apart from ours within it.
constexpr std::size_t kOriginWindowChunks = 250;

Clock::duration FramesTime(std::size_t frames) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / MonitorRecorder::kRateHz));
}
}  // namespace

MonitorRecorder::MonitorRecorder(const std::string& source) {
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_FLOAT32LE;
  spec.rate = kRateHz;
  spec.channels = 1;
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.fragsize = kChunkFrames * sizeof(float);
  int error = 0;
  stream_ = pa_simple_new(nullptr, "kalvera-bench", PA_STREAM_RECORD, source.c_str(), "monitor", &spec, nullptr,
                          &attributes, &error);
  if (stream_ == nullptr) throw std::runtime_error(std::string("cannot record the monitor: ") + pa_strerror(error));
  thread_ = std::thread([this] { Record(); });
}

MonitorRecorder::~MonitorRecorder() {
  stop_ = true;
  thread_.join();
  pa_simple_free(static_cast<pa_simple*>(stream_));
}

void MonitorRecorder::Record() {
  std::vector<float> chunk(kChunkFrames);
  while (!stop_) {
    int error = 0;
    if (pa_simple_read(static_cast<pa_simple*>(stream_), chunk.data(), chunk.size() * sizeof(float), &error) < 0)
      return;
    const Clock::time_point arrived = Clock::now();
    const std::lock_guard lock(mutex_);
    // The chunk's last sample was captured when the read returned at the
    // latest, so each chunk bounds when sample 0 was: a late read only makes
    // the bound later, and the earliest of the recent ones counts. Not one
    // origin for the whole recording: the null sink's clock runs apart from
    // ours by a few tenths of a millisecond each second, which would make
    // every figure later the longer the recording.
    const std::size_t index = chunk_starts_.size();
    const Clock::time_point origin = arrived - FramesTime((index + 1) * kChunkFrames);
    while (!recent_origins_.empty() && recent_origins_.back().second >= origin) recent_origins_.pop_back();
    recent_origins_.emplace_back(index, origin);
    while (recent_origins_.front().first + kOriginWindowChunks <= index) recent_origins_.pop_front();
    chunk_starts_.push_back(recent_origins_.front().second + FramesTime(index * kChunkFrames));
    samples_.insert(samples_.end(), chunk.begin(), chunk.end());
  }
}

Clock::time_point MonitorRecorder::TimeOf(std::size_t index) const {
  if (chunk_starts_.empty()) return Clock::time_point{};
  const std::size_t chunk = std::min(index / kChunkFrames, chunk_starts_.size() - 1);
  return chunk_starts_[chunk] + FramesTime(index - chunk * kChunkFrames);
}

Clock::time_point MonitorRecorder::Now() const {
  const std::lock_guard lock(mutex_);
  return TimeOf(samples_.size());
}

bool MonitorRecorder::FirstAudibleAfter(Clock::time_point from, Clock::time_point until, Clock::time_point& at) const {
  const std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Clock::time_point t = TimeOf(i);
    if (t < from) continue;
    if (t > until) return false;
    if (std::fabs(samples_[i]) > kAudible) {
      at = t;
      return true;
    }
  }
  return false;
}

bool MonitorRecorder::SilenceAfter(Clock::time_point from, Clock::time_point until, double quiet_ms,
                                   Clock::time_point& at) const {
  const std::lock_guard lock(mutex_);
  const auto quiet_frames = static_cast<std::size_t>(quiet_ms * kRateHz / 1000.0);
  std::size_t quiet_since = 0;
  std::size_t quiet_count = 0;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Clock::time_point t = TimeOf(i);
    if (t < from) continue;
    if (std::fabs(samples_[i]) > kAudible) {
      quiet_count = 0;
      if (t > until) return false;
      continue;
    }
    if (quiet_count++ == 0) quiet_since = i;
    if (quiet_count >= quiet_frames) {
      at = TimeOf(quiet_since);
      return at <= until;
    }
  }
  return false;
}

void MonitorRecorder::WaitForQuiet(double quiet_ms, double timeout_ms) const {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(timeout_ms));
  while (Clock::now() < deadline) {
    const Clock::time_point now = Now();
    Clock::time_point quiet_at;
    const auto window = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(quiet_ms));
    if (SilenceAfter(now - window, now, quiet_ms - 1.0, quiet_at)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace kalvera::bench

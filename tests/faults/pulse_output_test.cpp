// The PulseAudio output against a server of the test's own: it rests (no
// stream open) while nothing sounds, a sound after a long rest is heard from
// its first sample, and a stop drops what the server holds instead of letting
// it play out. The null sink's monitor is recorded to hear what came out.
#include <pulse/simple.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <functional>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "faults/sound_server.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/pulse_audio_output.h"
#include "support/scoped_environment.h"

namespace kalvera {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerMs = kMixRateHz / 1000;
constexpr auto kLimit = std::chrono::seconds(5);  // catches a hang, not a slow machine

bool WaitUntil(const std::function<bool()>& done) {
  const auto give_up = Clock::now() + kLimit;
  while (!done()) {
    if (Clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Records the monitor of the test server's sink on a thread of its own.
class MonitorRecording {
 public:
  MonitorRecording() {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(kMixRateHz), 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(5 * kFramesPerMs * sizeof(float));
    int error = 0;
    stream_ = pa_simple_new(nullptr, "test", PA_STREAM_RECORD, "fault_null.monitor", "monitor", &format, nullptr,
                            &attr, &error);
    if (stream_ != nullptr) thread_ = std::thread([this] { Record(); });
  }
  ~MonitorRecording() { Stop(); }
  // True once samples come in: a null sink that was idle when the server
  // started runs ahead of time for a while and sends nothing until it is due.
  bool Flowing() {
    if (stream_ == nullptr) return false;
    const std::size_t from = Captured();
    return WaitUntil([&] { return Captured() > from + 50 * kFramesPerMs; });
  }
  std::vector<float> Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_ != nullptr) pa_simple_free(stream_);
    stream_ = nullptr;
    const std::lock_guard lock(mutex_);
    return samples_;
  }

 private:
  std::size_t Captured() {
    const std::lock_guard lock(mutex_);
    return samples_.size();
  }
  void Record() {
    std::vector<float> chunk(5 * kFramesPerMs);
    while (!stop_) {
      int error = 0;
      if (pa_simple_read(stream_, chunk.data(), chunk.size() * sizeof(float), &error) < 0) return;
      const std::lock_guard lock(mutex_);
      samples_.insert(samples_.end(), chunk.begin(), chunk.end());
    }
  }
  pa_simple* stream_ = nullptr;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<float> samples_;
  std::thread thread_;
};

// Whether the server has no stream of ours (pactl sees what the server sees).
bool Resting() {
  QProcess pactl;
  pactl.start("pactl", {"list", "short", "sink-inputs"});
  if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return false;
  return pactl.readAllStandardOutput().trimmed().isEmpty();
}
bool Streaming() {
  QProcess pactl;
  pactl.start("pactl", {"list", "short", "sink-inputs"});
  return pactl.waitForFinished(5000) && pactl.exitCode() == 0 && !pactl.readAllStandardOutput().trimmed().isEmpty();
}

// The lengths of the runs of equal level (within 0.05) from the first audible
// sample on, up to the first silence: a lost start shortens the first.
std::vector<std::size_t> Runs(const std::vector<float>& samples) {
  std::size_t at = 0;
  while (at < samples.size() && std::abs(samples[at]) < 0.1f) ++at;
  std::vector<std::size_t> runs;
  while (at < samples.size() && std::abs(samples[at]) >= 0.1f) {
    const float level = samples[at];
    std::size_t end = at;
    while (end < samples.size() && std::abs(samples[end] - level) < 0.05f) ++end;
    if (end - at > 8) runs.push_back(end - at);  // the resampler's few samples at a step aside
    at = end;
  }
  return runs;
}

// A stream of constant samples that counts what it gave the mixer, until cut.
class CountedTone final : public AudioSource {
 public:
  void MixInto(float* out, std::size_t frame_count) override {
    const std::lock_guard lock(mutex_);
    if (cut_) return;
    for (std::size_t i = 0; i < frame_count; ++i) out[i] += 0.5f;
    given_ += frame_count;
  }
  bool HasQueued() const override {
    const std::lock_guard lock(mutex_);
    return !cut_;
  }
  // Returns the frames given until now.
  std::size_t Cut() {
    const std::lock_guard lock(mutex_);
    cut_ = true;
    return given_;
  }

 private:
  mutable std::mutex mutex_;
  bool cut_ = false;
  std::size_t given_ = 0;
};

class PulseOutput : public testing::Test {
 protected:
  PulseOutput() : pulse_server_("PULSE_SERVER", test::SoundServer::Address(folder_.path().toStdString())) {}

  QTemporaryDir folder_;
  test::ScopedEnvironment pulse_server_;
  test::SoundServer server_{folder_.path().toStdString()};
  Mixer mixer_;
};

// Buffers deeper than the program's 256 frames, where the server drops more of
// a new stream's start, and which a busy machine does not run dry (a late
// refill would put gaps into what is heard; the benchmarks time the program's).
class PulseOutputBuffer : public PulseOutput, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Deep, PulseOutputBuffer, testing::Values(1024, 2048));

TEST_P(PulseOutputBuffer, ASoundAfterALongRestBeginsWholeAndTheStreamRestsAgain) {
  // 20 ms at one level, then 30 ms at another.
  Wave step{"step", {}, std::vector<float>(20 * kFramesPerMs, 0.5f)};
  step.samples.resize(50 * kFramesPerMs, -0.25f);
  // What the mixer makes of it, rendered offline: what must be heard.
  Mixer reference;
  reference.SetWaves({step});
  reference.Play(0);
  std::vector<float> expected(100 * kFramesPerMs);
  reference.Render(expected.data(), expected.size());
  const std::vector<std::size_t> expected_runs = Runs(expected);
  ASSERT_EQ(expected_runs.size(), 2u);
  ASSERT_GE(expected_runs[0], 20u * kFramesPerMs - 16);

  mixer_.SetWaves({step});
  MonitorRecording monitor;
  ASSERT_TRUE(monitor.Flowing());
  std::string why_not;
  auto output = OpenPulseOutput(mixer_, GetParam(), &why_not);
  ASSERT_NE(output, nullptr) << why_not;
  EXPECT_EQ(output->Name(), "PulseAudio");
  ASSERT_TRUE(WaitUntil(Resting)) << "the stream never rested";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // a long rest
    ASSERT_TRUE(Resting());
    mixer_.Play(0);
    EXPECT_TRUE(WaitUntil(Streaming));
    ASSERT_TRUE(WaitUntil([&] { return !mixer_.IsSounding(0); }));
    EXPECT_TRUE(WaitUntil(Resting)) << "the stream did not rest after the sound";
  }
  const std::vector<float> heard = monitor.Stop();
  // Both rounds heard, each exactly as rendered offline.
  std::vector<std::size_t> twice = expected_runs;
  twice.insert(twice.end(), expected_runs.begin(), expected_runs.end());
  std::vector<std::size_t> heard_runs;
  std::size_t at = 0;
  for (int round = 0; round < 2; ++round) {
    while (at < heard.size() && std::abs(heard[at]) < 0.1f) ++at;
    const std::vector<float> rest(heard.begin() + static_cast<std::ptrdiff_t>(at), heard.end());
    const std::vector<std::size_t> runs = Runs(rest);
    heard_runs.insert(heard_runs.end(), runs.begin(), runs.end());
    for (std::size_t run : runs) at += run;
    while (at < heard.size() && std::abs(heard[at]) >= 0.1f) ++at;
  }
  EXPECT_EQ(heard_runs, twice);
}

TEST_F(PulseOutput, AStopDropsWhatTheServerHolds) {
  // A deep buffer, so that what a stop must drop is far more than a sample or two.
  constexpr int kBufferFrames = 100 * kFramesPerMs;
  MonitorRecording monitor;
  ASSERT_TRUE(monitor.Flowing());
  std::string why_not;
  auto output = OpenPulseOutput(mixer_, kBufferFrames, &why_not);
  ASSERT_NE(output, nullptr) << why_not;
  CountedTone tone;
  mixer_.AddStream(&tone);
  mixer_.Wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::size_t given = tone.Cut();
  mixer_.DropQueued();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  mixer_.RemoveStream(&tone);
  const std::vector<float> heard = monitor.Stop();
  std::size_t loud = 0;
  for (float sample : heard) loud += std::abs(sample - 0.5f) < 0.05f ? 1 : 0;
  EXPECT_GT(loud, given / 2);
  // Without the drop every frame given would be heard.
  EXPECT_LT(loud + 20 * kFramesPerMs, given) << "heard " << loud << " of " << given << " frames given";
}

}  // namespace
}  // namespace kalvera

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"

namespace kalvera {

namespace {

class SilentAudioOutput final : public AudioOutput {
 public:
  explicit SilentAudioOutput(Mixer& mixer) : mixer_(mixer), thread_([this] { Run(); }) {}
  ~SilentAudioOutput() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  double BufferLatencyMs() const override { return 1000.0 * kOutputBufferFrames / kMixRateHz; }
  bool HasDevice() const override { return false; }
  std::string Name() const override { return "silent"; }

 private:
  // Renders as many frames as the clock says are due, one buffer at a time.
  void Run() {
    using Clock = std::chrono::steady_clock;
    std::vector<float> buffer(kOutputBufferFrames);
    const auto period = std::chrono::microseconds(1000000LL * kOutputBufferFrames / kMixRateHz);
    auto next = Clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      mixer_.Render(buffer.data(), buffer.size());
      lock.lock();
      next += period;
      // After a long stall (a suspended process) carry on from now, not from then.
      if (Clock::now() - next > std::chrono::milliseconds(100)) next = Clock::now();
      wake_.wait_until(lock, next, [this] { return stopping_; });
    }
  }

  Mixer& mixer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSilentOutput(Mixer& mixer) { return std::make_unique<SilentAudioOutput>(mixer); }

}  // namespace kalvera

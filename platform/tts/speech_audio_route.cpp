#include "platform/tts/speech_audio_route.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace kalvera {

namespace {

// A small buffer: a key press silences speech within about one buffer.
constexpr int kBufferFrames = 256;

// Plays the attached streams on an SDL device of their own; without a device a
// thread pulls them at the same pace, so that the speech's end still comes on time.
class SpeechOutput {
 public:
  SpeechOutput() {
    // SDL would otherwise take SIGTERM and SIGINT for a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec wanted{};
      wanted.freq = kMixRateHz;
      wanted.format = AUDIO_F32SYS;
      wanted.channels = 1;
      wanted.samples = kBufferFrames;
      wanted.callback = [](void* self, Uint8* bytes, int length) {
        static_cast<SpeechOutput*>(self)->Pull(reinterpret_cast<float*>(bytes),
                                               static_cast<std::size_t>(length) / sizeof(float));
      };
      wanted.userdata = this;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_ != 0) {
      SDL_PauseAudioDevice(device_, 0);
    } else {
      std::thread([this] { PullInRealTime(); }).detach();
    }
  }

  void Attach(const std::shared_ptr<AudioSource>& stream) {
    const std::lock_guard lock(mutex_);
    streams_.push_back(stream);
  }
  void Detach(const std::shared_ptr<AudioSource>& stream) {
    const std::lock_guard lock(mutex_);
    streams_.erase(std::remove(streams_.begin(), streams_.end(), stream), streams_.end());
  }

 private:
  // Audio thread.
  void Pull(float* out, std::size_t frame_count) {
    std::fill(out, out + frame_count, 0.0f);
    const std::lock_guard lock(mutex_);
    for (const auto& stream : streams_) stream->MixInto(out, frame_count);
  }

  void PullInRealTime() {
    std::vector<float> buffer(kBufferFrames);
    const auto period = std::chrono::microseconds(1'000'000LL * kBufferFrames / kMixRateHz);
    auto next = std::chrono::steady_clock::now();
    for (;;) {
      Pull(buffer.data(), buffer.size());
      next += period;
      std::this_thread::sleep_until(next);
    }
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<AudioSource>> streams_;
  SDL_AudioDeviceID device_ = 0;
};

SpeechOutput& Output() {
  // Never destroyed: the audio thread may still pull when the program ends.
  static auto* output = new SpeechOutput();
  return *output;
}

}  // namespace

void AttachSpeechStream(const std::shared_ptr<AudioSource>& stream) { Output().Attach(stream); }
void DetachSpeechStream(const std::shared_ptr<AudioSource>& stream) { Output().Detach(stream); }

}  // namespace kalvera

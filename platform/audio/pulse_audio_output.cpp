#include "platform/audio/pulse_audio_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"

namespace kalvera {

namespace {

using Clock = std::chrono::steady_clock;


// A server that does not answer within this does not hold the program up.
constexpr auto kConnectLimit = std::chrono::milliseconds(1500);

class PulseAudioOutput final : public AudioOutput, public MixerListener {
 public:
  PulseAudioOutput(Mixer& mixer, int buffer_frames) : mixer_(mixer), buffer_frames_(buffer_frames) {}

  ~PulseAudioOutput() override {
    if (mixer_listening_) mixer_.SetListener(nullptr);
    if (loop_ != nullptr) {
      pa_threaded_mainloop_lock(loop_);
      CloseStreamLocked();
      if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
      }
      pa_threaded_mainloop_unlock(loop_);
      pa_threaded_mainloop_stop(loop_);
      pa_threaded_mainloop_free(loop_);
    }
    fallback_.reset();
  }

  // Connects, and opens a stream once to see that the server takes it; then
  // rests until the first sound. False with why_not when it cannot.
  bool Open(std::string* why_not) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) return Fail(why_not, "no main loop");
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "kalvera");
    if (context_ == nullptr) return Fail(why_not, "no context");
    pa_context_set_state_callback(context_, &PulseAudioOutput::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return Fail(why_not, pa_strerror(pa_context_errno(context_)));
    if (pa_threaded_mainloop_start(loop_) < 0) return Fail(why_not, "the main loop does not start");
    pa_threaded_mainloop_lock(loop_);
    const bool connected = WaitWhileLocked([this] {
      const pa_context_state_t state = pa_context_get_state(context_);
      return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    }) && pa_context_get_state(context_) == PA_CONTEXT_READY;
    if (!connected) {
      pa_threaded_mainloop_unlock(loop_);
      return Fail(why_not, "no sound server answers");
    }
    const bool ready = OpenStreamLocked(true) && WaitWhileLocked([this] {
      const pa_stream_state_t state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    }) && pa_stream_get_state(stream_) == PA_STREAM_READY;
    if (ready) {
      if (const pa_buffer_attr* obtained = pa_stream_get_buffer_attr(stream_))
        latency_ms_ = 1000.0 * obtained->tlength / sizeof(float) / kMixRateHz;
      mixer_listening_ = true;
    }
    CloseStreamLocked();
    pa_threaded_mainloop_unlock(loop_);
    if (!ready) return Fail(why_not, "the sound server refuses the stream");
    mixer_.SetListener(this);
    return true;
  }

  double BufferLatencyMs() const override { return latency_ms_; }
  bool HasDevice() const override { return true; }
  std::string Name() const override { return "PulseAudio"; }

  // UI or synthesis thread: a stream opens now, so that it is ready when the
  // first sample is; the server asks for data as soon as it is.
  void Wake() override {
    if (!resting_.load() || broken_.load()) return;
    pa_threaded_mainloop_lock(loop_);
    if (resting_.load() && !broken_.load()) {
      last_busy_ = Clock::now();
      if (OpenStreamLocked(false)) resting_ = false;
    }
    pa_threaded_mainloop_unlock(loop_);
  }

  // UI thread: the key's stop is heard at once, not after what the server holds.
  void DropQueued() override {
    if (resting_.load() || broken_.load()) return;
    pa_threaded_mainloop_lock(loop_);
    if (!resting_.load() && !broken_.load() && stream_ != nullptr &&
        pa_stream_get_state(stream_) == PA_STREAM_READY)
      Unref(pa_stream_flush(stream_, nullptr, nullptr));
    pa_threaded_mainloop_unlock(loop_);
  }

 private:
  static bool Fail(std::string* why_not, const char* why) {
    if (why_not != nullptr) *why_not = why;
    return false;
  }
  static void Unref(pa_operation* operation) {
    if (operation != nullptr) pa_operation_unref(operation);
  }

  // Waits, with the loop locked, until done() or the connect limit.
  template <typename Done>
  bool WaitWhileLocked(Done done) {
    const auto give_up = Clock::now() + kConnectLimit;
    while (!done()) {
      if (Clock::now() >= give_up) return false;
      pa_threaded_mainloop_unlock(loop_);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      pa_threaded_mainloop_lock(loop_);
    }
    return true;
  }

  // With the loop locked. A stream only exists while something sounds: even
  // corked, a stream holds the server to its small latency and keeps it busy.
  bool OpenStreamLocked(bool corked) {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(kMixRateHz), 1};
    stream_ = pa_stream_new(context_, "kalvera", &format, nullptr);
    if (stream_ == nullptr) return false;
    pa_stream_set_state_callback(stream_, &PulseAudioOutput::OnStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseAudioOutput::OnWritable, this);
    const auto bytes = static_cast<std::uint32_t>(buffer_frames_ * sizeof(float));
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = bytes;     // what the server holds ahead of the ear
    attr.minreq = bytes / 4;  // asked for in quarters, so the buffer stays nearly full
    // Playing starts (and starts again after a flush) once a quarter is there.
    // Not 0, which would let the server run on into an empty buffer and skip
    // the start of what comes next.
    attr.prebuf = attr.minreq;
    attr.fragsize = static_cast<std::uint32_t>(-1);
    auto flags = PA_STREAM_ADJUST_LATENCY;
    if (corked) flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_START_CORKED);
    lead_due_ = true;
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
      CloseStreamLocked();
      return false;
    }
    return true;
  }

  void CloseStreamLocked() {
    if (stream_ == nullptr) return;
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }

  // The silence before the first sound of a new stream: what the server may
  // drop grows with the latency asked for; half of it is more than it dropped
  // from 256 frames up to 2048 (at 256, 2.7 ms).
  std::size_t LeadFrames() const { return static_cast<std::size_t>(buffer_frames_) / 2; }

  // With the loop locked: renders the mixer into the server's buffer.
  void FillLocked(std::size_t bytes) {
    while (bytes >= sizeof(float)) {
      void* data = nullptr;
      std::size_t size = bytes;
      if (pa_stream_begin_write(stream_, &data, &size) < 0 || data == nullptr) return;
      size -= size % sizeof(float);
      if (size == 0) {
        pa_stream_cancel_write(stream_);
        return;
      }
      auto* frames = static_cast<float*>(data);
      std::size_t count = size / sizeof(float);
      // A little silence goes first in a new stream, in the same write: the
      // server may drop the first few samples of a stream it takes in while
      // its sink has already mixed ahead.
      const std::size_t lead = LeadFrames();
      if (lead_due_ && count > lead) {
        std::fill(frames, frames + lead, 0.0f);
        frames += lead;
        count -= lead;
        lead_due_ = false;
      }
      if (mixer_.Render(frames, count)) last_busy_ = Clock::now();
      if (pa_stream_write(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= size;
    }
  }

  // The loop's thread: the server wants more.
  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self_pointer) {
    auto* self = static_cast<PulseAudioOutput*>(self_pointer);
    if (stream != self->stream_ || self->resting_.load()) return;
    self->FillLocked(bytes);
    // Nothing has sounded for a while: the stream goes, so that the server
    // stops asking and both sides sleep.
    if (Clock::now() - self->last_busy_ >= std::chrono::milliseconds(kPulseIdleMs)) {
      self->resting_ = true;
      self->CloseStreamLocked();
    }
  }

  static void OnContextState(pa_context* context, void* self_pointer) {
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) static_cast<PulseAudioOutput*>(self_pointer)->Break();
  }
  static void OnStreamState(pa_stream* stream, void* self_pointer) {
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) static_cast<PulseAudioOutput*>(self_pointer)->Break();
  }

  // The server went away: a clock of our own pulls the mixer from now on, so
  // that sounds still end and their waits finish on time.
  void Break() {
    if (broken_.exchange(true) || !mixer_listening_) return;
    fallback_ = OpenSilentOutput(mixer_);
  }

  Mixer& mixer_;
  const int buffer_frames_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;  // none while resting
  double latency_ms_ = 0.0;
  std::atomic<bool> resting_{true};
  std::atomic<bool> broken_{false};
  bool mixer_listening_ = false;  // with the loop locked
  bool lead_due_ = true;          // with the loop locked
  Clock::time_point last_busy_ = Clock::now();  // the loop's thread, or with it locked
  std::unique_ptr<AudioOutput> fallback_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenPulseOutput(Mixer& mixer, int buffer_frames, std::string* why_not) {
  auto output = std::make_unique<PulseAudioOutput>(mixer, buffer_frames);
  if (!output->Open(why_not)) return nullptr;
  return output;
}

}  // namespace kalvera

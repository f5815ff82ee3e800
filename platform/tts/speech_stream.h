#pragma once
// The chosen voice's audio on its way to the mixer: blocks of samples that the
// synthesis thread appends and the audio thread plays. A block may carry a
// marker that runs (on the audio thread) once its last sample has been mixed.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/audio_source.h"

namespace kalvera {

class SpeechStream final : public AudioSource {
 public:
  // Audio thread: adds what is queued into out, runs the markers it passes.
  void MixInto(float* out, std::size_t frame_count) override;
  bool HasQueued() const override;

  // Called (on the synthesis thread, outside the stream's lock) whenever samples
  // are appended, so that an output that rests plays again. Set before use.
  void SetOnAppend(std::function<void()> on_append) { on_append_ = std::move(on_append); }

  // Synthesis thread: appends samples made for the given generation; samples of
  // an older generation (made before a Silence) are dropped.
  void Append(std::vector<float> samples, std::uint64_t generation);
  // Synthesis thread: the marker runs once everything appended before it has played.
  void AppendMarker(std::function<void()> on_played, std::uint64_t generation);

  // UI thread: drops what is queued; the next buffer the mixer pulls is silent.
  // Returns the new generation.
  std::uint64_t Silence();
  std::uint64_t Generation() const;
  // Frames queued and not yet played.
  std::size_t QueuedFrames() const;

 private:
  struct Block {
    std::vector<float> samples;
    std::function<void()> on_played;  // set for a marker, which has no samples
  };
  mutable std::mutex mutex_;
  std::deque<Block> blocks_;
  std::size_t read_offset_ = 0;  // into blocks_.front().samples
  std::size_t queued_frames_ = 0;
  std::uint64_t generation_ = 0;
  std::function<void()> on_append_;
};

}  // namespace kalvera

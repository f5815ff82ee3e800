/*
 * Carries the chosen voice's samples from the synthesis thread to the audio thread under one
 * mutex. Append and AppendMarker queue blocks only for the current generation. Silence clears the
 * queue and bumps the generation, so appends made before it are dropped. MixInto adds samples into
 * the output buffer and collects the markers it reaches.
 */
#include "platform/tts/speech_stream.h"

#include <algorithm>

namespace kalvera {

void SpeechStream::MixInto(float* out, std::size_t frame_count) {
  std::vector<std::function<void()>> passed_markers;
  {
    const std::lock_guard lock(mutex_);
    std::size_t written = 0;
    while (!blocks_.empty()) {
      Block& block = blocks_.front();
      // Markers are taken before the full-buffer check, so a marker right after the last mixed
      // sample fires in this call rather than in the next one.
      if (block.on_played) {
        passed_markers.push_back(std::move(block.on_played));
        blocks_.pop_front();
        continue;
      }
      if (written == frame_count) break;
      // This copies the smaller of the room left in out and the samples left in the front block.
      const std::size_t count = std::min(frame_count - written, block.samples.size() - read_offset_);
      for (std::size_t i = 0; i < count; ++i) out[written + i] += block.samples[read_offset_ + i];
      written += count;
      read_offset_ += count;
      queued_frames_ -= count;
      if (read_offset_ == block.samples.size()) {
        blocks_.pop_front();
        read_offset_ = 0;
      }
    }
  }
  // Markers run after the lock is released, so a marker may call back into the stream without
  // deadlocking.
  for (auto& marker : passed_markers) marker();
}

void SpeechStream::Append(std::vector<float> samples, std::uint64_t generation) {
  if (samples.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    queued_frames_ += samples.size();
    blocks_.push_back(Block{std::move(samples), nullptr});
  }
  if (on_append_) on_append_();
}

bool SpeechStream::HasQueued() const {
  const std::lock_guard lock(mutex_);
  return !blocks_.empty();
}

void SpeechStream::AppendMarker(std::function<void()> on_played, std::uint64_t generation) {
  {
    const std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    blocks_.push_back(Block{{}, std::move(on_played)});
  }
  // The marker must be passed even if the output rested meanwhile.
  if (on_append_) on_append_();
}

std::uint64_t SpeechStream::Silence() {
  const std::lock_guard lock(mutex_);
  blocks_.clear();
  read_offset_ = 0;
  queued_frames_ = 0;
  return ++generation_;
}

std::uint64_t SpeechStream::Generation() const {
  const std::lock_guard lock(mutex_);
  return generation_;
}

std::size_t SpeechStream::QueuedFrames() const {
  const std::lock_guard lock(mutex_);
  return queued_frames_;
}

}  // namespace kalvera

#pragma once
// One mixer renders every sound of the program: the waves of the bank, each
// at its playback rate and volume, and the streams registered with it (the
// chosen voice's speech). The output device pulls Render on its own thread;
// everything else is called from the UI thread, except AddStream and
// RemoveStream, which any thread may call. One lock guards it all.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/resampler.h"
#include "platform/audio/wave.h"

namespace kalvera {

// The output that pulls a mixer, told when it must play again after a rest and
// when what it has queued ahead of the ear must go. Called from the UI thread
// or the synthesis thread, never with the mixer's lock held.
class MixerListener {
 public:
  virtual ~MixerListener() = default;
  virtual void Wake() = 0;
  virtual void DropQueued() = 0;
};

// Playback rates beyond this are held to it.
inline constexpr std::int32_t kMaxPlaybackRateHz = 10000000;

class Mixer {
 public:
  // Replaces the bank; every wave stops.
  void SetWaves(std::vector<Wave> waves);
  std::optional<std::size_t> Find(std::string_view name) const;
  std::size_t WaveCount() const;

  WaveSettings Settings(std::size_t wave) const;
  // Takes effect at once, also on a wave that is sounding.
  void Apply(std::size_t wave, const WaveSettings& settings);
  // How long one pass over the wave lasts at its present rate.
  double LengthMs(std::size_t wave) const;
  // Plays the wave from its start (a wave sounds once at a time: playing it again restarts it).
  void Play(std::size_t wave);
  // Silent from the next rendered sample on.
  void Stop(std::size_t wave);
  void StopAll();
  // A looped wave sounds until stopped; one played once, until its end.
  bool IsSounding(std::size_t wave) const;

  // Streams are mixed in after the waves. After RemoveStream returns, the
  // source is never called again. Do not call these while holding a lock
  // that the source's MixInto takes.
  void AddStream(AudioSource* source);
  void RemoveStream(AudioSource* source);

  // Audio thread: writes frame_count samples (mono, kMixRateHz, clipped to -1..1).
  // False once nothing sounds and no stream has anything queued.
  bool Render(float* out, std::size_t frame_count);

  // The output that pulls this mixer (nullptr: none). Once it returns, the
  // previous listener is not called any more.
  void SetListener(MixerListener* listener);
  // A sound is about to start (speech is being synthesised): an output that
  // rests opens again now, so that the first sample is not late.
  void Wake();
  // A stop: what the output has queued is dropped, so the stop is heard at once.
  void DropQueued();

 private:
  struct Entry {
    std::string name;
    WaveSettings settings;
    std::size_t length = 0;
    std::vector<float> padded_looped;
    std::vector<float> padded_once;
    const PolyphaseKernel* kernel = nullptr;  // for the present rate
    bool sounding = false;
    double position = 0.0;  // in wave samples
  };
  static void RenderEntry(Entry& entry, float* out, std::size_t frame_count);
  const PolyphaseKernel* KernelFor(const WaveSettings& settings);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<AudioSource*> streams_;
  SincResampler resampler_;
  std::mutex listener_mutex_;  // never taken with mutex_ held
  MixerListener* listener_ = nullptr;
};

// The program's mixer: it lives for the whole run, so streams can be added
// before the sound device opens and after it closes (then nothing pulls it).
Mixer& MainMixer();

}  // namespace kalvera

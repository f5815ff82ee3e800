#pragma once
// A sound layer for tests: it knows the waves it was given (their names and
// stored settings), plays nothing and writes down every play and stop.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/sound_layer.h"

namespace kalvera {

struct SoundEvent {
  enum class Kind { kPlay, kStop };
  Kind kind = Kind::kPlay;
  std::string name;
  WaveSettings settings;  // as played (for a stop: the wave's settings then)
  PlayWait wait = PlayWait::kReturnAtOnce;
};

// "play snd13 looped 25600 Hz -500 cB", "play click16 once 48000 Hz 0 cB wait", "stop snd13".
std::string Describe(const SoundEvent& event);

class RecordingSoundLayer final : public SoundLayer {
 public:
  explicit RecordingSoundLayer(const std::vector<Wave>& waves);

  WaveSettings Settings(const std::string& name) const override;
  void Play(const std::string& name, const WaveSettings& settings, PlayWait wait) override;
  void Stop(const std::string& name) override;

  const std::vector<SoundEvent>& Events() const { return events_; }
  // Every event through Describe, in order.
  std::vector<std::string> Transcript() const;
  // The looped waves played and not stopped since, by name.
  std::vector<std::string> Sounding() const;
  void Clear() { events_.clear(); }

  // Called after each event is written down (a test can press a key there).
  std::function<void(const SoundEvent&)> on_event;

 private:
  const WaveSettings& Stored(const std::string& name) const;
  void Record(const SoundEvent& event);
  std::map<std::string, WaveSettings> waves_;
  std::map<std::string, bool> sounding_;
  std::vector<SoundEvent> events_;
};

}  // namespace kalvera

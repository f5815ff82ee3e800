#pragma once
// The wave collection on the mixer: the real sound layer.
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_layer.h"

namespace kalvera {

class MixerSoundLayer final : public SoundLayer {
 public:
  explicit MixerSoundLayer(Mixer& mixer) : mixer_(mixer) {}
  // Loads every wave of a bank file into the mixer, replacing what it held.
  // Throws WaveBankError with the file's name and what is wrong.
  void LoadBank(const std::string& path);

  WaveSettings Settings(const std::string& name) const override;
  void Play(const std::string& name, const WaveSettings& settings, PlayWait wait) override;
  void Stop(const std::string& name) override;

 private:
  std::size_t Find(const std::string& name) const;
  Mixer& mixer_;
};

}  // namespace kalvera

#include "platform/audio/sound_layer.h"

#include <stdexcept>

namespace kalvera {

namespace {

// Before the bank is loaded (or when its loading failed) there is no wave.
class EmptySoundLayer final : public SoundLayer {
 public:
  WaveSettings Settings(const std::string& name) const override { throw std::runtime_error(WaveNotFoundMessage(name)); }
  void Play(const std::string& name, const WaveSettings& /*settings*/, PlayWait /*wait*/) override {
    throw std::runtime_error(WaveNotFoundMessage(name));
  }
  void Stop(const std::string& name) override { throw std::runtime_error(WaveNotFoundMessage(name)); }
};

EmptySoundLayer empty_layer;
SoundLayer* installed_layer = nullptr;

}  // namespace

std::string WaveNotFoundMessage(const std::string& name) { return "Wave '" + name + "' not found"; }

SoundLayer& Sounds() { return installed_layer != nullptr ? *installed_layer : empty_layer; }

SoundLayer* InstallSoundLayer(SoundLayer* layer) {
  SoundLayer* previous = installed_layer;
  installed_layer = layer;
  return previous;
}

}  // namespace kalvera

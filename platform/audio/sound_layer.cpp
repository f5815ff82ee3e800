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

// The part with its default, which keeps no state of its own.
struct SoundsSlot {
  EmptySoundLayer empty_layer;
  HostPart<SoundLayer> part{empty_layer};
};

}  // namespace

std::string WaveNotFoundMessage(const std::string& name) { return "Wave '" + name + "' not found"; }

HostPart<SoundLayer>& SoundsPart() {
  static SoundsSlot slot;
  return slot.part;
}

SoundLayer& Sounds() { return SoundsPart().Get(); }

SoundLayer* InstallSoundLayer(SoundLayer* layer) { return SoundsPart().Install(layer); }

}  // namespace kalvera

#include "platform/audio/mixer_sound_layer.h"

#include <cmath>
#include <stdexcept>

#include "platform/audio/wave_bank_file.h"
#include "platform/sleep.h"

namespace kalvera {

namespace {
constexpr int kPollMs = 10;
// A device that stalls must not hold the wait for ever: it ends this long
// after the wave would have ended.
constexpr double kStallMarginMs = 200.0;
}  // namespace

void MixerSoundLayer::LoadBank(const std::string& path) { mixer_.SetWaves(ReadWaveBankFile(path)); }

std::size_t MixerSoundLayer::Find(const std::string& name) const {
  const auto wave = mixer_.Find(name);
  if (!wave) throw std::runtime_error(WaveNotFoundMessage(name));
  return *wave;
}

WaveSettings MixerSoundLayer::Settings(const std::string& name) const { return mixer_.Settings(Find(name)); }

void MixerSoundLayer::Play(const std::string& name, const WaveSettings& settings, PlayWait wait) {
  const std::size_t wave = Find(name);
  mixer_.Apply(wave, settings);
  mixer_.Play(wave);
  if (wait != PlayWait::kUntilFinished || settings.looped) return;
  const auto polls = static_cast<long>(std::ceil((mixer_.LengthMs(wave) + kStallMarginMs) / kPollMs));
  for (long i = 0; i < polls && mixer_.IsSounding(wave); ++i) SleepMs(kPollMs);
}

void MixerSoundLayer::Stop(const std::string& name) { mixer_.Stop(Find(name)); }

}  // namespace kalvera

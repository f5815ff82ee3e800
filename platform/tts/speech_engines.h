#pragma once
// The speech engines in use: the real ones (speech-dispatcher, espeak-ng) unless
// a test installed others. All calls on the UI thread.
#include <memory>

#include "platform/host_part.h"
#include "platform/tts/chosen_voice.h"
#include "platform/tts/system_voice.h"

namespace kalvera {

class SpeechEngines {
 public:
  virtual ~SpeechEngines() = default;
  // Not connected yet: it connects at its first use.
  virtual std::unique_ptr<SystemVoice> CreateSystemVoice() = 0;
  // These two throw when the chosen voice cannot be had.
  virtual std::shared_ptr<ChosenVoiceAudio> CreateAudioDestination() = 0;
  virtual std::unique_ptr<ChosenVoiceEnum> CreateEnumerator() = 0;
};

HostPart<SpeechEngines>& EnginesPart();
SpeechEngines& Engines();
// Installs engines (nullptr restores the real ones); returns the previous ones.
SpeechEngines* InstallSpeechEngines(SpeechEngines* engines);

}  // namespace kalvera

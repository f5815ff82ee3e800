#pragma once
// The engines when speech cannot be had: the system voice says nothing but still
// reports the start and end of every text (so no wait hangs), and there is no
// chosen voice at all.
#include <memory>

#include "platform/tts/speech_engines.h"

namespace kalvera {

std::unique_ptr<SystemVoice> CreateNullSystemVoice();

class NullSpeechEngines final : public SpeechEngines {
 public:
  std::unique_ptr<SystemVoice> CreateSystemVoice() override { return CreateNullSystemVoice(); }
  std::shared_ptr<ChosenVoiceAudio> CreateAudioDestination() override;
  std::unique_ptr<ChosenVoiceEnum> CreateEnumerator() override;
};

}  // namespace kalvera

/*
 * Chooses the engines the program uses. A function-local slot holds the real speech-dispatcher and
 * espeak-ng engines as the default of a HostPart, and Install puts others, such as test engines,
 * in their place.
 */
#include "platform/tts/speech_engines.h"

#include <stdexcept>

#include "platform/tts/espeak_synthesizer.h"
#include "platform/tts/espeak_voice.h"
#include "platform/tts/speechd_voice.h"

namespace kalvera {

namespace {

class RealSpeechEngines final : public SpeechEngines {
 public:
  std::unique_ptr<SystemVoice> CreateSystemVoice() override { return CreateSpeechdVoice(); }
  std::shared_ptr<ChosenVoiceAudio> CreateAudioDestination() override {
    // Checking here makes the factory throw, as SpeechEngines requires, instead of handing out a
    // destination that cannot speak.
    if (!EspeakSynthesizer::Instance().Available()) throw std::runtime_error("espeak-ng is not available");
    return std::make_shared<EspeakAudio>();
  }
  std::unique_ptr<ChosenVoiceEnum> CreateEnumerator() override { return std::make_unique<EspeakEnum>(); }
};

// The part with its default, which keeps no state of its own.
struct EnginesSlot {
  RealSpeechEngines real_engines;
  HostPart<SpeechEngines> part{real_engines};
};

}  // namespace

HostPart<SpeechEngines>& EnginesPart() {
  // The slot is built at first use, so the default exists before any Install.
  static EnginesSlot slot;
  return slot.part;
}

SpeechEngines& Engines() { return EnginesPart().Get(); }

SpeechEngines* InstallSpeechEngines(SpeechEngines* engines) { return EnginesPart().Install(engines); }

}  // namespace kalvera

/*
 * Provides engines that produce no sound. The system voice answers each Speak with events queued
 * to the UI thread, so a wait for the end is released, and both chosen-voice factories throw.
 */
#include "platform/tts/null_engines.h"

#include <stdexcept>

#include "platform/ui_call.h"

namespace kalvera {

namespace {

class NullSystemVoice final : public SystemVoice {
 public:
  void SetEventInterests(std::uint32_t /*interests*/) override {}
  void Speak(const std::string& /*text*/, std::uint32_t flags) override {
    // A purge posts only the end. Otherwise a start and then an end are posted.
    if ((flags & kSpeakPurgeBeforeSpeak) == 0) Post(SystemVoiceEvent::kStartStream);
    Post(SystemVoiceEvent::kEndStream);
  }

 private:
  void Post(SystemVoiceEvent event) {
    // The lambda holds a raw this, so the weak flag drops events still queued when the voice is
    // destroyed.
    PostToUiThread([alive = std::weak_ptr<bool>(alive_), this, event] {
      if (alive.lock()) Deliver(event);
    });
  }
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<SystemVoice> CreateNullSystemVoice() { return std::make_unique<NullSystemVoice>(); }

std::shared_ptr<ChosenVoiceAudio> NullSpeechEngines::CreateAudioDestination() {
  throw std::runtime_error("no audio destination for the chosen voice");
}

std::unique_ptr<ChosenVoiceEnum> NullSpeechEngines::CreateEnumerator() {
  throw std::runtime_error("no chosen voice");
}

}  // namespace kalvera

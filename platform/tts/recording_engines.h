#pragma once
// Speech engines that speak nothing and write down every call, for tests of the
// logic. Their notifications go through the UI-thread queue like the real
// ones', so a wait sees them when it pumps. UI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tts/speech_engines.h"

namespace kalvera {

// When a recorded engine reports that a text has been spoken.
enum class RecordedSpeechEnd {
  kAtOnce,        // start and end are queued together: a wait ends in its first pump
  kNeverStarts,   // no start, no end: a chosen-voice wait ends after its single pump
  kUntilStopped,  // the start is queued; the end only after a reset, a purge or FinishSpeech
};

// An attribute of the recorded chosen voice, in engine units.
struct RecordedAttribute {
  bool supported = true;
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 100;
  std::uint32_t current = 50;
};

class RecordingSpeechEngines final : public SpeechEngines {
 public:
  RecordingSpeechEngines();
  ~RecordingSpeechEngines() override;

  // What the engines offer; set before InitSpeech or the system voice's first use.
  std::vector<VoiceMode> modes;
  RecordedAttribute speed{true, 80, 450, 175};
  RecordedAttribute pitch{true, 0, 100, 50};
  RecordedAttribute volume{true, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  RecordedSpeechEnd chosen_voice_end = RecordedSpeechEnd::kAtOnce;
  RecordedSpeechEnd system_voice_end = RecordedSpeechEnd::kAtOnce;
  bool chosen_voice_available = true;
  bool system_voice_available = true;
  bool select_fails = false;

  // Every engine call in order, UTF-8: "TextData Ahoj", "AudioReset", "Inject \Spd=171\",
  // "Select cs", "Register 1", "UnRegister 1", "SpeedGet", "SpeedSet 0", "EventInterests 33790",
  // "Speak Ahoj 1", "Speak  2" (a purge).
  const std::vector<std::string>& Calls() const { return calls_; }
  // The texts handed to either engine to speak, UTF-8, in order.
  std::vector<std::string> Spoken() const;
  // AudioReset calls and purges.
  int Stops() const;
  // How many system voices exist now: each is one connection to the service.
  int OpenSystemVoices() const;
  void ClearCalls() { calls_.clear(); }
  // Ends what the engines are speaking now (for kUntilStopped).
  void FinishSpeech();

  std::unique_ptr<SystemVoice> CreateSystemVoice() override;
  std::shared_ptr<ChosenVoiceAudio> CreateAudioDestination() override;
  std::unique_ptr<ChosenVoiceEnum> CreateEnumerator() override;

  // Used by the recorded objects.
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  struct Shared;

 private:
  std::vector<std::string> calls_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace kalvera

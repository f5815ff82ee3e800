#pragma once
// A recording speech setup for tests: while it lives, both speech engines are
// recording ones, the chosen voice "Czech" is selected, VoiceAllowed is set and
// the chosen voice speaks (UseSapi5 clear). Speaking ends at once by default.
// Notifications arrive as queued Qt calls, as the real engines' do, so an
// installed message pump must process Qt events.
#include <string>
#include <vector>

#include "platform/tts/recording_engines.h"

namespace kalvera::test {

class RecordingSpeech {
 public:
  RecordingSpeech();
  ~RecordingSpeech();
  RecordingSpeech(const RecordingSpeech&) = delete;
  RecordingSpeech& operator=(const RecordingSpeech&) = delete;

  // The texts spoken since the setup (or the last Clear), UTF-8, in order.
  std::vector<std::string> Spoken() const { return engines_.Spoken(); }
  // How many times speech was cut off (StopSpeech while speaking, resets, purges).
  int Stops() const { return engines_.Stops(); }
  // Every engine call, UTF-8 (see RecordingSpeechEngines::Calls).
  const std::vector<std::string>& Calls() const { return engines_.Calls(); }
  void Clear() { engines_.ClearCalls(); }
  // The engines, to change how they answer (for example chosen_voice_end).
  RecordingSpeechEngines& Engines() { return engines_; }

 private:
  RecordingSpeechEngines engines_;
  SpeechEngines* previous_ = nullptr;
  // The flags the setup changes, put back when it ends.
  struct Flags {
    bool use_sapi5 = false;
    bool voice_ready = false;
    bool voice_allowed = false;
  } saved_;
};

}  // namespace kalvera::test

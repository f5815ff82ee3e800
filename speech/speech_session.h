#pragma once
// The speech session: whether an engine can be called, whether one speaks,
// and what was handed over without a wait, with its one owner and one reset.
// The voices' engine objects live in their sessions (system_voice_session.h,
// chosen_voice_session.h) and the dialog's models in voice_models.h; the reset
// releases and clears them too.
#include <cstddef>

namespace kalvera {

struct SpeechSession {
  bool voice_ready = false;     // VoiceReady: an engine can be called
  bool sapi5_speaking = false;  // Sapi5Speaking (speech/speech_output.h)
  bool sapi4_speaking = false;  // Sapi4Speaking
  // The bytes SpeakNoWait handed over since the last wait.
  std::size_t queued_bytes = 0;
  bool voice_dialog_announced = false;  // VoiceDialogAnnounced (speech/voice_dialog_logic.h)
};

SpeechSession& Session();
extern bool& VoiceReady;

// Releases the engines and puts every part back as at start (tests call it
// before each test).
void ResetSpeechSession();

}  // namespace kalvera

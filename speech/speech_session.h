#pragma once
// The speech session, with its one owner and one reset: whether an engine can
// be called and whether one speaks, what was handed over without a wait, both
// voices' engine objects and the voice dialog's models and captions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/tts/chosen_voice.h"
#include "platform/tts/system_voice.h"
#include "speech/tts_notify_sink.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

struct SpeechSession {
  bool voice_ready = false;     // VoiceReady: an engine can be called
  bool sapi5_speaking = false;  // Sapi5Speaking (speech/speech_output.h)
  bool sapi4_speaking = false;  // Sapi4Speaking
  // The bytes SpeakNoWait handed over since the last wait.
  std::size_t queued_bytes = 0;
  bool voice_dialog_announced = false;  // VoiceDialogAnnounced (speech/voice_dialog_logic.h)

  // The system voice (speech/system_voice_session.cpp).
  std::unique_ptr<SystemVoice> voice5;
  bool voice5_connected = false;
  bool voice5_silent = false;  // the stand-in for a service that cannot be reached
  int system_voice_timeouts = 0;  // waits in a row that ended by their limit

  // The chosen voice's objects, all empty until InitSpeech (speech/chosen_voice_session.cpp).
  std::shared_ptr<ChosenVoiceAudio> audio_destination;
  std::unique_ptr<ChosenVoiceEnum> enumerator;
  std::unique_ptr<ChosenVoiceCentral> central;
  std::optional<VoiceMode> selected_mode;
  std::shared_ptr<TTTSNotifySink> notify_sink;
  std::uint32_t registration_key = 0;

  // The voice dialog's models and captions (VoiceList, PitchSetting, SpeedSetting,
  // VolumeSetting, VoiceDialogTexts), and how the logic asks whether it is active.
  VoiceListModel voice_list;
  AttributeSetting pitch;
  AttributeSetting speed;
  AttributeSetting volume;
  VoiceDialogCaptions dialog_texts;
  std::function<bool()> dialog_active_test;
};

SpeechSession& Session();
extern bool& VoiceReady;

// Releases the engines and puts every part back as at start (tests call it
// before each test).
void ResetSpeechSession();

}  // namespace kalvera

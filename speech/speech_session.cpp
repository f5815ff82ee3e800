/*
 * Owns the single speech session and exposes its fields as global references, so code elsewhere
 * uses plain names for session state. ResetSpeechSession releases the engines first, then clears
 * every flag, model and caption.
 */
#include "speech/speech_session.h"

#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

namespace {
SpeechSession the_session;
}  // namespace

SpeechSession& Session() { return the_session; }

// Each reference aliases a session member, so a write through either name reaches the same state,
// and ResetSpeechSession clears it.
bool& VoiceReady = the_session.voice_ready;
bool& Sapi5Speaking = the_session.sapi5_speaking;
bool& Sapi4Speaking = the_session.sapi4_speaking;
bool& VoiceDialogAnnounced = the_session.voice_dialog_announced;
VoiceListModel& VoiceList = the_session.voice_list;
AttributeSetting& PitchSetting = the_session.pitch;
AttributeSetting& SpeedSetting = the_session.speed;
AttributeSetting& VolumeSetting = the_session.volume;
VoiceDialogCaptions& VoiceDialogTexts = the_session.dialog_texts;

void ResetSpeechSession() {
  // Engines are released before the flags are cleared, because releasing also clears the speaking
  // flags.
  ReleaseSpeech();
  // Change steps are detached here; the next VoiceDialogFormCreate sets them again.
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) {
    setting->SetChangeStep(nullptr);
    setting->Reset();
  }
  VoiceList.Clear();
  SetVoiceDialogActiveTest(nullptr);
  // The models keep the views that listen to them; everything else starts anew.
  the_session.voice_ready = false;
  the_session.sapi5_speaking = false;
  the_session.sapi4_speaking = false;
  the_session.queued_bytes = 0;
  the_session.voice_dialog_announced = false;
  the_session.system_voice_timeouts = 0;
  the_session.selected_mode.reset();
  the_session.registration_key = 0;
  the_session.dialog_texts = VoiceDialogCaptions{};
}

}  // namespace kalvera

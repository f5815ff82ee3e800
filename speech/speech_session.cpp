#include "speech/speech_session.h"

#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

namespace {
SpeechSession the_session;
}  // namespace

SpeechSession& Session() { return the_session; }

bool& VoiceReady = the_session.voice_ready;
bool& Sapi5Speaking = the_session.sapi5_speaking;
bool& Sapi4Speaking = the_session.sapi4_speaking;
bool& VoiceDialogAnnounced = the_session.voice_dialog_announced;

void ResetSpeechSession() {
  ReleaseSpeech();
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) {
    setting->SetChangeStep(nullptr);
    setting->Reset();
  }
  VoiceList.Clear();
  SetVoiceDialogActiveTest(nullptr);
  the_session = SpeechSession{};
}

}  // namespace kalvera

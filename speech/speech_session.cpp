#include "speech/speech_session.h"

#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

bool VoiceReady = false;

void ResetSpeechSession() {
  ReleaseSpeech();
  VoiceReady = false;
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) {
    setting->SetChangeStep(nullptr);
    setting->Reset();
  }
  VoiceList.Clear();
  SetVoiceDialogActiveTest(nullptr);
  VoiceDialogAnnounced = false;
}

}  // namespace kalvera

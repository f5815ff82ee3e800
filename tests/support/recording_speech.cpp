#include "recording_speech.h"

#include <QCoreApplication>

#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera::test {

RecordingSpeech::RecordingSpeech() {
  previous_ = InstallSpeechEngines(&engines_);
  ReleaseSpeech();
  UseSapi5 = false;
  VoiceReady = false;
  VoiceAllowed = true;
  InitSpeech();
  VoiceDialogFormCreate();
  SelectSapi4Voice();
  QCoreApplication::processEvents();  // nothing of the setup is left queued
  engines_.ClearCalls();
}

RecordingSpeech::~RecordingSpeech() {
  ReleaseSpeech();
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) {
    setting->SetChangeStep(nullptr);
    setting->Reset();
  }
  VoiceList.Clear();
  SetVoiceDialogActiveTest(nullptr);
  VoiceDialogAnnounced = false;
  QCoreApplication::processEvents();  // queued notifications of the recorded objects find them gone
  InstallSpeechEngines(previous_);
}

}  // namespace kalvera::test

#include "recording_speech.h"

#include <QCoreApplication>

#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_session.h"

namespace kalvera::test {

RecordingSpeech::RecordingSpeech() {
  previous_ = InstallSpeechEngines(&engines_);
  ReleaseSpeech();
  saved_ = {UseSapi5, VoiceReady, VoiceAllowed};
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
  ResetSpeechSession();
  QCoreApplication::processEvents();  // queued notifications of the recorded objects find them gone
  InstallSpeechEngines(previous_);
  UseSapi5 = saved_.use_sapi5;
  VoiceReady = saved_.voice_ready;
  VoiceAllowed = saved_.voice_allowed;
}

}  // namespace kalvera::test

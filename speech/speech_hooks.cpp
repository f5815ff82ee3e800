/*
 * Points the lower layers' speech hooks here: printed text is spoken to completion, and voice
 * listing asks the enumerator.
 */
#include "speech/speech_hooks.h"

#include "base/settings.h"
#include "runtime/screen.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"

namespace kalvera {

void InstallSpeechHooks() {
  SpeakPrinted = SpeakAndWait;
  VoicesCanBeListed = HasVoiceEnumerator;
}

}  // namespace kalvera

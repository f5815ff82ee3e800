/*
 * Serves the host as an outlet and a voice catalogue: printed text is spoken after its punctuation
 * pauses, and whether voices can be listed comes from the enumerator.
 */
#include "speech/speech_outlet.h"

#include "platform/sleep.h"
#include "runtime/screen.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"

namespace kalvera {

void SpeechOutlet::Printed(const std::string& text) {
  const SpokenForm form = SpokenFormOf(text);
  for (int i = 0; i < form.pause_count; ++i) SleepMs(kPunctuationPauseMs);
  SpeakAndWait(form.text);
}

bool SpeechOutlet::VoicesCanBeListed() { return HasVoiceEnumerator(); }

}  // namespace kalvera

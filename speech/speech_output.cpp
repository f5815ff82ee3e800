#include "speech/speech_output.h"

#include <algorithm>

#include "base/shared_state.h"
#include "host/host.h"
#include "platform/tts/speech_engines.h"
#include "runtime/sound_statements.h"
#include "speech/chosen_voice_session.h"
#include "speech/key_names.h"
#include "speech/speech_session.h"
#include "speech/speech_wait_limit.h"
#include "speech/system_voice_session.h"

namespace kalvera {

namespace {

// The bytes SpeakNoWait handed over since the last wait (the review's caption
// before its first line, Session().queued_bytes): the engine says them first,
// so the next wait's limit counts them too.
void Queue(const std::string& text) {
  Session().queued_bytes = std::min(Session().queued_bytes + text.size(), kSpeechWaitMaxBytes);
}

// The bytes the wait for this text waits for: what was queued, then the text.
std::size_t BytesOfTheWait(const std::string& text) {
  const std::size_t bytes = Session().queued_bytes + text.size();
  Session().queued_bytes = 0;
  return bytes;
}

}  // namespace

void SpeakAndWait(const std::string& text) {
  if (!text.empty()) TheHost().outlets.Spoken(text);
  if (UseSapi5) {
    if (text.empty()) return;
    Sapi5Speaking = true;
    SystemVoiceSpeak(text, kSpeakAsync);
    SystemVoiceWait(BytesOfTheWait(text));
    return;
  }
  if (!VoiceAllowed || text.empty()) return;
  if (ChosenVoiceSpeak(text)) ChosenVoiceWait(BytesOfTheWait(text));
}

void SpeakNoWait(const std::string& text) {
  if (!text.empty()) TheHost().outlets.Spoken(text);
  if (UseSapi5) {
    SystemVoiceSpeak(text, kSpeakAsync);
    Queue(text);
    return;
  }
  if (VoiceAllowed && !text.empty() && ChosenVoiceSpeak(text)) Queue(text);
}

void SpeakChar(const std::string& text) {
  if (!VoiceReady) return;
  if (text.empty() || text == std::string(1, '\0')) return;
  const auto first = static_cast<unsigned char>(text[0]);
  if (text.size() == 1 && IsCapitalLetter(first)) SOUND({2000}, 20, 1);
  const std::string& name = KeyName(first);
  if (name.empty()) return;
  TheHost().outlets.Spoken(name);
  if (UseSapi5) {
    SystemVoiceSpeak(name, kSpeakAsync | kSpeakIsXml);
    return;
  }
  if (ChosenVoiceSpeak(name)) ChosenVoiceWait(BytesOfTheWait(name));
}

void StopSpeech() {
  Session().queued_bytes = 0;  // cut off with the rest
  if (UseSapi5) {
    SystemVoiceSpeak(std::string(), kSpeakPurgeBeforeSpeak);
    return;
  }
  if (VoiceReady && Sapi4Speaking) ResetChosenVoice();
}

void ReleaseSpeech() {
  Session().queued_bytes = 0;
  ReleaseChosenVoice();
  ReleaseSystemVoice();
  Sapi4Speaking = false;
  Sapi5Speaking = false;
}

}  // namespace kalvera

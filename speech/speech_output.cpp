#include "speech/speech_output.h"

#include "base/shared_state.h"
#include "platform/tts/speech_engines.h"
#include "runtime/sound_statements.h"
#include "speech/chosen_voice_session.h"
#include "speech/key_names.h"
#include "speech/speech_session.h"
#include "speech/speech_wait_limit.h"
#include "speech/system_voice_session.h"

namespace kalvera {

bool Sapi5Speaking = false;
bool Sapi4Speaking = false;

namespace {

// What SpeakNoWait handed over since the last wait (the review's caption before
// its first line): the engine says it first, so the next wait's limit counts it too.
std::string queued_text;

void Queue(const std::string& text) {
  if (queued_text.size() < kSpeechWaitMaxBytes) queued_text += text;
}

// Every text the wait for this one waits for: what was queued, then the text.
std::string TextsOfTheWait(const std::string& text) {
  std::string texts = queued_text + text;
  queued_text.clear();
  return texts;
}

}  // namespace

void SpeakAndWait(const std::string& text) {
  if (UseSapi5) {
    if (text.empty()) return;
    Sapi5Speaking = true;
    SystemVoiceSpeak(text, kSpeakAsync);
    SystemVoiceWait(TextsOfTheWait(text));
    return;
  }
  if (!VoiceAllowed || text.empty()) return;
  if (ChosenVoiceSpeak(text)) ChosenVoiceWait(TextsOfTheWait(text));
}

void SpeakNoWait(const std::string& text) {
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
  if (UseSapi5) {
    SystemVoiceSpeak(name, kSpeakAsync | kSpeakIsXml);
    return;
  }
  if (ChosenVoiceSpeak(name)) ChosenVoiceWait(TextsOfTheWait(name));
}

void StopSpeech() {
  queued_text.clear();  // cut off with the rest
  if (UseSapi5) {
    SystemVoiceSpeak(std::string(), kSpeakPurgeBeforeSpeak);
    return;
  }
  if (VoiceReady && Sapi4Speaking) ResetChosenVoice();
}

void ReleaseSpeech() {
  queued_text.clear();
  ReleaseChosenVoice();
  ReleaseSystemVoice();
  Sapi4Speaking = false;
  Sapi5Speaking = false;
}

}  // namespace kalvera

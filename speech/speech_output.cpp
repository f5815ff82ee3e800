#include "speech/speech_output.h"

#include "base/shared_state.h"
#include "platform/tts/speech_engines.h"
#include "runtime/sound_statements.h"
#include "speech/chosen_voice_session.h"
#include "speech/key_names.h"
#include "speech/system_voice_session.h"
#include "speech/speech_session.h"

namespace kalvera {

bool Sapi5Speaking = false;
bool Sapi4Speaking = false;

void SpeakAndWait(const std::string& text) {
  if (UseSapi5) {
    if (text.empty()) return;
    Sapi5Speaking = true;
    SystemVoiceSpeak(text, kSpeakAsync);
    SystemVoiceWait(text);
    return;
  }
  if (!VoiceAllowed || text.empty()) return;
  if (ChosenVoiceSpeak(text)) ChosenVoiceWait(text);
}

void SpeakNoWait(const std::string& text) {
  if (UseSapi5) {
    SystemVoiceSpeak(text, kSpeakAsync);
    return;
  }
  if (VoiceAllowed && !text.empty()) ChosenVoiceSpeak(text);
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
  if (ChosenVoiceSpeak(name)) ChosenVoiceWait(name);
}

void StopSpeech() {
  if (UseSapi5) {
    SystemVoiceSpeak(std::string(), kSpeakPurgeBeforeSpeak);
    return;
  }
  if (VoiceReady && Sapi4Speaking) ResetChosenVoice();
}

void ReleaseSpeech() {
  ReleaseChosenVoice();
  ReleaseSystemVoice();
  Sapi4Speaking = false;
  Sapi5Speaking = false;
}

}  // namespace kalvera

#include "speech/speech_output.h"

namespace kalvera {

// Silent until the speech engines are wired in.
void SpeakAndWait(const std::string& /*text*/) {}
void SpeakNoWait(const std::string& /*text*/) {}
void SpeakChar(const std::string& /*text*/) {}
void StopSpeech() {}
void InitSpeech() {}
bool HasVoiceEnumerator() { return false; }
void PrepareVoice() {}

}  // namespace kalvera

namespace kalvera {
void usesapi5submenuClick() {}
}  // namespace kalvera

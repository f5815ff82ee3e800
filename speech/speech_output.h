#pragma once
// Everything the program says goes through these operations: the system voice
// when UseSapi5 is set, else the chosen voice. UI thread only. The two voices'
// sessions are in system_voice_session.h and chosen_voice_session.h.
#include <string>

namespace kalvera {

// Parts of the speech session (speech/speech_session.h).
extern bool& Sapi5Speaking;  // set before a waiting system-voice speak and by StartStream
extern bool& Sapi4Speaking;  // set by the chosen voice's AudioStart, cleared by AudioStop

// Speaks the text (Windows-1250) and returns when the speech has ended or was stopped.
void SpeakAndWait(const std::string& text);
// Hands the text to the engine and returns at once.
void SpeakNoWait(const std::string& text);
// Speaks the key name of the text's first character, a capital after a short tone.
void SpeakChar(const std::string& text);
// Cuts off what is being said.
void StopSpeech();

// Releases every engine object and clears the speaking flags (program end, tests).
void ReleaseSpeech();

}  // namespace kalvera

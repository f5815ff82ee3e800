#pragma once
// Everything the program says goes through these operations.
#include <string>

namespace kalvera {

// Speaks the text (Windows-1250) and returns when the speech has ended or was stopped.
void SpeakAndWait(const std::string& text);
// Hands the text to the engine and returns at once.
void SpeakNoWait(const std::string& text);
// Speaks the key name of the text's first character, a capital after a short tone.
void SpeakChar(const std::string& text);
// Cuts off what is being said.
void StopSpeech();
// Creates the chosen-voice engine objects (at the main window's creation).
void InitSpeech();
// Whether InitSpeech could create the chosen-voice enumerator (there are voices to list).
bool HasVoiceEnumerator();
// Makes sure a chosen voice is selected (Start, the Voice command).
void PrepareVoice();

}  // namespace kalvera

namespace kalvera {
// The SAPI 5 switch of the main menu: toggles the engine in use.
void usesapi5submenuClick();
}  // namespace kalvera

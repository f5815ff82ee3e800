#pragma once
// Everything the program says goes through these operations: the system voice
// when UseSapi5 is set, else the chosen voice. UI thread only.
#include <string>

namespace kalvera {

extern bool Sapi5Speaking;  // set before a waiting system-voice speak and by StartStream
extern bool Sapi4Speaking;  // set by the chosen voice's AudioStart, cleared by AudioStop

// Speaks the text (Windows-1250) and returns when the speech has ended or was stopped.
void SpeakAndWait(const std::string& text);
// Hands the text to the engine and returns at once.
void SpeakNoWait(const std::string& text);
// Speaks the key name of the text's first character, a capital after a short tone.
void SpeakChar(const std::string& text);
// Cuts off what is being said.
void StopSpeech();

// Releases the chosen voice's objects and creates its audio destination and
// enumerator; a failure is silent and only means there are no chosen voices.
void InitSpeech();
// Whether InitSpeech could create the chosen-voice enumerator (there are voices to list).
bool HasVoiceEnumerator();
// Lists the chosen voices and highlights the default one ("Jakub", else the first).
void FillVoiceList();
// The record at the highlighted position of the voice list becomes the selected mode.
void TakeHighlightedMode();
// A central for the selected mode, its attribute ranges into the settings, the sink registered.
void SelectSapi4Voice();
// The highlighted name and the three positions into the settings file.
void SaveVoiceSettings();
// The stored voice highlighted and selected, the stored positions applied. A stored
// voice that is not installed is said in a message, then the program ends.
void LoadVoiceSettings();
// Makes sure a chosen voice is selected (Start, the Voice command).
void PrepareVoice();

// Whether a chosen-voice central exists.
bool HasTtsCentral();
// AudioReset on the central, when one exists.
void ResetChosenVoice();
// Sends a text tag such as "\Spd=171\" to the central, when one exists.
void InjectTextTag(const std::string& tag);
// Creates the chosen voice's notify sink (the voice dialog's creation).
void CreateNotifySink();

// The system voice's first use: connects it. When the speech service cannot be
// reached a message says so, and the system voice stays silent from then on
// (its texts still end at once, so no wait hangs). Returns whether it connected.
bool ConnectSystemVoice();
// The system voice's events.
void voice5StartStream();
void voice5EndStream();

// Releases every engine object and clears the speaking flags (program end, tests).
void ReleaseSpeech();

}  // namespace kalvera

namespace kalvera {
// The SAPI 5 switch of the main menu: toggles the engine in use.
void usesapi5submenuClick();
}  // namespace kalvera

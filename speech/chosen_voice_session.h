#pragma once
// The chosen voice: its enumerator and the listed voices, the selected mode
// with its speed, pitch and volume ranges, and what the settings file keeps of
// it. UI thread only.
#include <cstddef>
#include <string>

namespace kalvera {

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

// Hands the text to the central, when one exists; false when there is none.
bool ChosenVoiceSpeak(const std::string& text);
// Waits until the chosen voice stopped, or drops the speech after the time
// limit of that many bytes of text.
void ChosenVoiceWait(std::size_t bytes);
// Releases every object of the chosen voice.
void ReleaseChosenVoice();

}  // namespace kalvera

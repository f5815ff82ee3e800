#pragma once
// The speech session: whether an engine can be called, and the voices'
// objects, dialog models and flags. ResetSpeechSession releases the engines
// and puts every part back as at start (tests call it before each test).
namespace kalvera {

extern bool VoiceReady;  // an engine can be called

void ResetSpeechSession();

}  // namespace kalvera

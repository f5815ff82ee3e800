#pragma once
// Connects the layers below speech to it: PRINT speaks, and the first run asks
// whether voices can be listed. Called once at start, before any window.
namespace kalvera {

void InstallSpeechHooks();

}  // namespace kalvera

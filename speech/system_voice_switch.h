#pragma once
// The system voice switch of the main menu (Settings > Use SAPI 5).
namespace kalvera {

// Toggles the engine in use, keeps it in the settings file, and says it with a
// rising pair of tones for on and a falling pair for off.
void usesapi5submenuClick();

}  // namespace kalvera

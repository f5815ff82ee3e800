#pragma once
// The commands that change how the screen looks: each cuts speech as any key
// does, changes the look, stores it and says briefly what it became. None of
// them reaches the machine's keyboard.
namespace kalvera {

void ZoomInCommand();
void ZoomOutCommand();
void NormalSizeCommand();
void NextSchemeCommand();

}  // namespace kalvera

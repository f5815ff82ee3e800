#pragma once
// Whom the Braille display belongs to: the program while one of its windows
// that speak for themselves is active and no menu is open over it; the screen
// reader otherwise, whose Braille shows menus, other dialogs and other
// programs.
#include <QObject>
#include <functional>

namespace kalvera {

// True while the program's content belongs on the display.
bool SelfVoicingWindowActive();

// Calls tell with SelfVoicingWindowActive() each time it changes (and once at
// the first change of window or menu), for as long as owner lives.
void FollowDisplayOwnership(QObject* owner, std::function<void(bool)> tell);

}  // namespace kalvera

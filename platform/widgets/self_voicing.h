#pragma once
// The windows that speak for themselves (the main window with its screen, the
// screen review, the voice dialog) carry a mark: a hidden child whose
// accessible name does not depend on the interface language. A screen
// reader's script for this program finds them by it and keeps its own speech
// out of them.
class QWidget;

namespace kalvera {

inline constexpr char kSelfVoicingMark[] = "kalvera-self-voicing";

void MarkSelfVoicing(QWidget* window);
bool HasSelfVoicingMark(const QWidget* window);

}  // namespace kalvera

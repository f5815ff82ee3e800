#pragma once
// The windows that speak for themselves (the main window with its screen, the
// screen review, the voice dialog) carry a mark in their accessible
// description. A screen reader's script for this program finds them by it,
// whatever the interface language, and keeps its own speech out of them.
class QWidget;

namespace kalvera {

inline constexpr char kSelfVoicingMark[] = "kalvera-self-voicing";

void MarkSelfVoicing(QWidget* window);

}  // namespace kalvera

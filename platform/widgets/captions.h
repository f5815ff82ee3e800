#pragma once
// Captions for the dialogs' controls. Each caption also becomes the control's
// accessible name, without its accelerator mark, so that a screen reader says
// "Povolit hlas" where the box shows "Povolit &hlas".
#include <QString>
#include <string>

#include "platform/accelerator_text.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QWidget;

namespace kalvera {

// Each takes the caption in Windows-1250.
void SetCaption(QAbstractButton* button, const std::string& caption);
void SetCaption(QGroupBox* group, const std::string& caption);
// A label names its buddy as well, the control its accelerator focuses.
void SetCaption(QLabel* label, const std::string& caption);
void SetWindowCaption(QWidget* window, const std::string& caption);
// How wide a window must be to show its whole title beside the frame's buttons.
int TitleWidth(const QWidget* window);

}  // namespace kalvera

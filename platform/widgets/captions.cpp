/*
 * Sets the visible caption of buttons, group boxes, labels and windows from Windows-1250 text, and
 * copies it into the accessible name, without the accelerator mark for controls.
 */
#include "platform/widgets/captions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include "platform/qt_text.h"

namespace kalvera {

void SetCaption(QAbstractButton* button, const std::string& caption) {
  button->setText(ToQt(caption));
  // The name comes from the text as Qt now holds it, so it matches what is shown.
  button->setAccessibleName(WithoutAccelerator(button->text()));
}

void SetCaption(QGroupBox* group, const std::string& caption) {
  group->setTitle(ToQt(caption));
  group->setAccessibleName(WithoutAccelerator(group->title()));
}

void SetCaption(QLabel* label, const std::string& caption) {
  label->setText(ToQt(caption));
  label->setAccessibleName(WithoutAccelerator(label->text()));
  if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(label->accessibleName());
}

void SetWindowCaption(QWidget* window, const std::string& caption) {
  window->setWindowTitle(ToQt(caption));
  window->setAccessibleName(window->windowTitle());
}

int TitleWidth(const QWidget* window) {
  constexpr int kFrameButtonsWidth = 96;
  // A title 200 pixels wide in the window's font gives 296.
  return QFontMetrics(window->font()).horizontalAdvance(window->windowTitle()) + kFrameButtonsWidth;
}

}  // namespace kalvera

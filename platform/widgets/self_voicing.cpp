#include "platform/widgets/self_voicing.h"

#include <QWidget>

namespace kalvera {

// The mark is a hidden child of its own: a screen reader without the script
// never says it, as it would say a description of the window.
void MarkSelfVoicing(QWidget* window) {
  auto* mark = new QWidget(window);
  mark->setObjectName("selfvoicingmark");
  mark->setAccessibleName(QString::fromLatin1(kSelfVoicingMark));
  mark->hide();
}

bool HasSelfVoicingMark(const QWidget* window) {
  for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->accessibleName() == QLatin1String(kSelfVoicingMark)) return true;
  return false;
}

}  // namespace kalvera

#include "platform/widgets/self_voicing.h"

#include <QWidget>

namespace kalvera {

void MarkSelfVoicing(QWidget* window) { window->setAccessibleDescription(QString::fromLatin1(kSelfVoicingMark)); }

}  // namespace kalvera

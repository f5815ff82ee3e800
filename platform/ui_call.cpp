#include "platform/ui_call.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kalvera {

void PostToUiThread(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;  // no event loop left: the program is ending
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

}  // namespace kalvera

#include "shell/display_ownership.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

#include "platform/widgets/self_voicing.h"

namespace kalvera {

namespace {

// A menu opens and closes without the focus window changing, so the popups'
// showing and hiding is watched as well.
class OwnershipFollower final : public QObject {
 public:
  OwnershipFollower(QObject* owner, std::function<void(bool)> tell) : QObject(owner), tell_(std::move(tell)) {
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { Check(); });
  }
  ~OwnershipFollower() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
      Check();
    } else if (type == QEvent::Show || type == QEvent::Hide) {
      const auto* widget = qobject_cast<QWidget*>(watched);
      // Checked once the popup is fully shown or gone.
      if (widget != nullptr && widget->windowType() == Qt::Popup)
        QTimer::singleShot(0, this, [this] { Check(); });
    }
    return false;
  }

 private:
  void Check() {
    const bool owns = SelfVoicingWindowActive();
    if (told_ == owns) return;
    told_ = owns;
    tell_(owns);
  }

  std::function<void(bool)> tell_;
  std::optional<bool> told_;
};

}  // namespace

bool SelfVoicingWindowActive() {
  // A menu leaves its window the active one; it has the keys all the same.
  if (QApplication::activePopupWidget() != nullptr) return false;
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr && HasSelfVoicingMark(active);
}

void FollowDisplayOwnership(QObject* owner, std::function<void(bool)> tell) {
  new OwnershipFollower(owner, std::move(tell));
}

}  // namespace kalvera

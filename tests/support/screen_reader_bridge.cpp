/*
 * An event filter on the whole application swallows each spontaneous key press and release and
 * keeps a copy along with a guarded pointer to its target. Answer posts the copies back, either
 * from a zero-delay timer scheduled once per batch or when the test calls it. The copies are not
 * spontaneous, so the filter lets them through.
 */
#include "screen_reader_bridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kalvera::test {

ScreenReaderBridge::ScreenReaderBridge() { qApp->installEventFilter(this); }

ScreenReaderBridge::~ScreenReaderBridge() {
  qApp->removeEventFilter(this);
  // Held keys are posted on destruction, so none is lost.
  Answer();
}

void ScreenReaderBridge::Answer() {
  answer_due_ = false;
  auto held = std::move(held_);
  held_.clear();
  for (auto& [target, event] : held)
    if (target) QCoreApplication::postEvent(target, event.release());
}

bool ScreenReaderBridge::eventFilter(QObject* watched, QEvent* event) {
  // The bridge's own copies arrive here too and must pass, or they would be held again.
  if (!event->spontaneous()) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  // The copy the bridge makes: the same key, no longer from the window system.
  const auto& key = *static_cast<QKeyEvent*>(event);
  held_.emplace_back(watched, std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                          key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                          key.isAutoRepeat(), key.count()));
  // answer_due_ ensures the later keys of the same batch do not schedule more timers.
  if (by_itself_ && !answer_due_) {
    QTimer::singleShot(0, this, [this] { Answer(); });
    answer_due_ = true;
  }
  return true;
}

}  // namespace kalvera::test

#include "shell/shortcut_order.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalvera {

namespace {

constexpr Qt::KeyboardModifiers kModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The modifier that a key is, or none.
Qt::KeyboardModifiers ModifierOfKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
      return Qt::ShiftModifier;
    case Qt::Key_Control:
      return Qt::ControlModifier;
    case Qt::Key_Alt:
      return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
      return Qt::MetaModifier;
    default:
      return Qt::NoModifier;
  }
}

}  // namespace

ShortcutOrder::ShortcutOrder(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool ShortcutOrder::AheadOfItsModifiers(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers held = event.modifiers() & kModifiers & ~ModifierOfKey(event.key());
  return (held & ~arrived_) != Qt::NoModifier;
}

bool ShortcutOrder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Only the match the window system asks for as the key comes in; the
      // one Qt makes when the held key press is delivered later goes through.
      const auto& key_event = *static_cast<QKeyEvent*>(event);
      if (!event->spontaneous() || !AheadOfItsModifiers(key_event)) return false;
      waiting_key_ = key_event.key();
      event->accept();  // not a shortcut now: the key is delivered as a key press
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // What reaches a widget has come past the bridge; a window's event may
      // still be held.
      if (!watched->isWidgetType()) return false;
      const auto& key_event = *static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifier = ModifierOfKey(key_event.key());
      if (event->type() == QEvent::KeyRelease) {
        if (!key_event.isAutoRepeat()) arrived_ &= ~modifier;
        return false;
      }
      arrived_ |= modifier;
      if (key_event.key() != waiting_key_ || waiting_key_ == 0) return false;
      waiting_key_ = 0;
      if (!event->spontaneous()) return false;  // delivered late: Qt has tried the shortcut again
      // Nothing held it: its modifier was pressed before this application had
      // the keyboard. Sent again, the key gets its shortcut now.
      QKeyEvent again(key_event.type(), key_event.key(), key_event.modifiers(), key_event.nativeScanCode(),
                      key_event.nativeVirtualKey(), key_event.nativeModifiers(), key_event.text(),
                      key_event.isAutoRepeat(), key_event.count());
      QCoreApplication::sendEvent(watched, &again);
      event->setAccepted(again.isAccepted());
      return true;
    }
    case QEvent::ApplicationStateChange:
      // Releases will go elsewhere now.
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) arrived_ = Qt::NoModifier;
      return false;
    default:
      return false;
  }
}

}  // namespace kalvera

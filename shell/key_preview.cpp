#include "shell/key_preview.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "input/key_handlers.h"
#include "input/key_mapping.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "host/entry_guard.h"

namespace kalvera {

namespace {

// The key press of each character typed, in Windows-1250.
void PressCharacters(const QString& text) {
  for (const char32_t c : text.toUcs4()) FormKeyPress(CodePointToCp1250(c));
}

// X11 gives Ctrl+Pause the keysym Break, which Qt leaves without a key; it is
// the Ctrl+Break that stops a program.
constexpr quint32 kX11Break = 0xff6b;

int QtKeyOf(const QKeyEvent& event) {
  if (event.key() == 0 && event.nativeVirtualKey() == kX11Break) return Qt::Key_Cancel;
  return event.key();
}

KeyModifiers ModifiersOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  return KeyModifiers{held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                      held.testFlag(Qt::AltModifier)};
}

// The characters a key types, as Windows delivers them: Delete types none.
QString TypedText(const QKeyEvent& event) { return event.key() == Qt::Key_Delete ? QString() : event.text(); }

}  // namespace

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

bool KeyPreview::IsForWindow(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window_) return false;
  // The menu bar's own keyboard navigation is not the machine's keyboard.
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (qobject_cast<QMenuBar*>(w) != nullptr) return false;
  return true;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowDeactivate && watched == window_) {
    // Releases will go elsewhere now.
    ForgetHeldKeys();
    pressed_keys_.clear();
    return false;
  }
  if (type == QEvent::InputMethod && IsForWindow(watched)) {
    // A letter composed from a dead key and a letter: its key's press went to
    // the composing and never came here; its release does.
    const auto& composed = *static_cast<QInputMethodEvent*>(event);
    if (!composed.commitString().isEmpty()) Guarded([&] { ComposedKeyDown(composed.commitString()); });
    return true;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (event == passing_on_ || !IsForWindow(watched)) return false;
  const auto& key_event = *static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease && key_event.isAutoRepeat()) return false;  // a repeat is no release

  Guarded([&] { type == QEvent::KeyPress ? KeyDown(key_event) : KeyUp(key_event); });

  // Now the key goes where it was going, once: the handlers must not run again
  // when the widget leaves it to its parent.
  QPointer<QObject> target = watched;
  const QEvent* outer = passing_on_;
  passing_on_ = event;
  if (target) QCoreApplication::sendEvent(target, event);
  passing_on_ = outer;
  event->accept();
  return true;
}

int KeyPreview::VirtualKeyOf(const QKeyEvent& event, bool press) {
  const quint32 scan_code = event.nativeScanCode();
  if (!press && scan_code != 0) {
    const auto it = pressed_keys_.find(scan_code);
    if (it != pressed_keys_.end()) {
      const int key = it->second;
      pressed_keys_.erase(it);
      return key;
    }
  }
  const int key = VirtualKeyFromQt(QtKeyOf(event), event.modifiers().testFlag(Qt::KeypadModifier));
  if (press && scan_code != 0) pressed_keys_[scan_code] = key;
  return key;
}

void KeyPreview::KeyDown(const QKeyEvent& event) {
  const int key = VirtualKeyOf(event, true);
  NoteKeyDown(key);
  FormKeyDown(key, ModifiersOf(event));
  PressCharacters(TypedText(event));
}

void KeyPreview::ComposedKeyDown(const QString& text) {
  // Which key it was is lost: a key-down of no key still cuts speech and sound.
  FormKeyDown(0, KeyModifiers{});
  PressCharacters(text);
}

void KeyPreview::KeyUp(const QKeyEvent& event) {
  const int key = VirtualKeyOf(event, false);
  NoteKeyUp(key);
  FormKeyUp(key, ModifiersOf(event));
}

}  // namespace kalvera

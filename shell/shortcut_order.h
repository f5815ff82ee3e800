#pragma once
// Keeps a shortcut behind the keys typed before it.
//
// While a screen reader listens for keys, the accessibility bridge holds each
// key event until the screen reader has answered and delivers it only then,
// but Qt matches shortcuts at once. Ctrl+S as the first key started the game
// before its Ctrl press arrived, and that late key-down cut the question the
// game had just begun to speak; Alt+P opened the Program menu before its Alt
// press arrived, and the late Alt closed the menu again.
//
// So a shortcut whose modifier keys have not arrived yet waits for them: its
// key goes on as a key press behind them, and Qt tries the shortcut again when
// that key press is delivered.
#include <QObject>
#include <Qt>

class QKeyEvent;

namespace kalvera {

class ShortcutOrder final : public QObject {
 public:
  // Watches every window of the application.
  explicit ShortcutOrder(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether a shortcut key comes before one of the modifiers it is held with.
  bool AheadOfItsModifiers(const QKeyEvent& event) const;

  Qt::KeyboardModifiers arrived_;  // modifier keys delivered and not released yet
  int waiting_key_ = 0;            // the shortcut key that waits, until its key press comes
};

}  // namespace kalvera

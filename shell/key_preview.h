#pragma once
// The main window's key preview: sees every key meant for the window (the
// window itself or the text screen) before the widget it goes to, notes it in
// the key state and runs the key handlers, then lets it go on its way.
#include <QObject>
#include <QPointer>
#include <map>

class QKeyEvent;
class QString;
class QWidget;

namespace kalvera {

class KeyPreview final : public QObject {
 public:
  // Watches the application's events for the keys of window.
  explicit KeyPreview(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsForWindow(QObject* watched) const;
  void KeyDown(const QKeyEvent& event);
  void KeyUp(const QKeyEvent& event);
  // The key-down and key press of a character composed by the input method.
  void ComposedKeyDown(const QString& text);
  // The virtual key of the event; a release gets the number its press got,
  // even when Shift changed what the key is called in between.
  int VirtualKeyOf(const QKeyEvent& event, bool press);

  QWidget* window_ = nullptr;
  const QEvent* passing_on_ = nullptr;   // the event being delivered after the handlers ran
  std::map<quint32, int> pressed_keys_;  // native scan code -> virtual key given at its press
};

}  // namespace kalvera

#pragma once
// Key delivery as Qt's accessibility bridge does it while a screen reader
// listens for keys: every key event that the window system brings to a window
// is held back and asked about, and a copy is posted to that window once the
// screen reader has answered that it does not want the key. Shortcuts are not
// held: Qt matches them before the key event is sent.
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;

namespace kalvera::test {

class ScreenReaderBridge final : public QObject {
 public:
  // Installs itself in front of the application's event filters. The screen
  // reader answers as soon as the event loop runs again.
  ScreenReaderBridge();
  ~ScreenReaderBridge() override;
  ScreenReaderBridge(const ScreenReaderBridge&) = delete;
  ScreenReaderBridge& operator=(const ScreenReaderBridge&) = delete;

  // The screen reader answers for every key held: each is posted to its window.
  void Answer();
  // Whether it answers by itself when the event loop runs again (at first it
  // does), or only when Answer is called.
  void AnswerByItself(bool by_itself) { by_itself_ = by_itself; }
  int Held() const { return static_cast<int>(held_.size()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
  bool answer_due_ = false;
  bool by_itself_ = true;
};

}  // namespace kalvera::test

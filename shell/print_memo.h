#pragma once
// printmemo: the text screen shown in a read-only, unwrapped, fixed-pitch view.
#include <QPlainTextEdit>

#include "runtime/screen_lines.h"

namespace kalvera {

class PrintMemo final : public QPlainTextEdit, public ScreenLines {
 public:
  explicit PrintMemo(QWidget* parent = nullptr);
  int Count() const override;
  std::string Line(int i) const override;
  void SetLine(int i, const std::string& text) override;
  void DeleteLine(int i) override;
  void AppendLine(const std::string& text) override;
  void Clear() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The screen takes composed input (dead keys) so that the main window's key
  // preview receives it; the screen itself never changes by it.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // The document holds one block per line; an empty memo holds no line.
  bool empty_ = true;
};

}  // namespace kalvera

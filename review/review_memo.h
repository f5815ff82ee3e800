#pragma once
// virtualscrmemo: the read-only view of the screen text in the review. It
// answers caret positions as the screen text counts them (CR LF = two).
#include <QPlainTextEdit>
#include <string>

#include "base/display_look.h"
#include "review/screen_review.h"

namespace kalvera {

class ReviewMemo final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ReviewMemo(QWidget* parent = nullptr);
  // Shows the text (Windows-1250, lines ending in CR LF), caret at position 0.
  void SetScreenText(const std::string& text);
  const ReviewText& Text() const { return text_; }
  int CaretPosition() const;
  void SetCaretPosition(int position);
  // The screen's font and colours; the caret's line is shown in them swapped.
  void ApplyLook(const QFont& font, ColourScheme scheme);

 signals:
  void EscapePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void HighlightCaretLine();
  ReviewText text_;
};

// The virtual-key number of a Qt key, for the keys the review acts on (0 for others).
int ReviewVirtualKey(int qt_key);

}  // namespace kalvera

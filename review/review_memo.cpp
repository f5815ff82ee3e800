/*
 * Provides the read-only text view of the screen review. It keeps the screen text with CR LF
 * breaks in text_ for position arithmetic, shows a copy without CR, and translates caret positions
 * between the two. Each key goes first to ReviewKeyDown or ReviewKeyUp, with the mapped key and
 * the caret in screen-text terms. The view then closes, swallows Enter, makes its own Ctrl word
 * moves, or lets Qt move the caret.
 */
#include "review/review_memo.h"

#include <QKeyEvent>
#include <QTextBlock>

#include "host/entry_guard.h"
#include "platform/qt_text.h"
#include "runtime/screen_look.h"

namespace kalvera {

// Keys the review does not handle map to 0, which is still passed on to the review's key handlers.
int ReviewVirtualKey(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Escape:
      return review_keys::kEscape;
    case Qt::Key_End:
      return review_keys::kEnd;
    case Qt::Key_Home:
      return review_keys::kHome;
    case Qt::Key_Left:
      return review_keys::kLeft;
    case Qt::Key_Up:
      return review_keys::kUp;
    case Qt::Key_Right:
      return review_keys::kRight;
    case Qt::Key_Down:
      return review_keys::kDown;
    case Qt::Key_F2:
      return review_keys::kF2;
    default:
      return 0;
  }
}

ReviewMemo::ReviewMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("virtualscrmemo");
  setReadOnly(true);
  // Keyboard selection keeps a caret that the arrows move and screen readers follow.
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
  // Tab moves focus out of the view instead of typing a tab.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ReviewMemo::HighlightCaretLine);
}

void ReviewMemo::ApplyLook(const QFont& font, ColourScheme scheme) {
  setFont(font);
  setPalette(SchemePalette(scheme, palette()));
  HighlightCaretLine();
}

void ReviewMemo::HighlightCaretLine() {
  QTextEdit::ExtraSelection line;
  line.format.setBackground(palette().color(QPalette::Highlight));
  line.format.setForeground(palette().color(QPalette::HighlightedText));
  // The full-width format colours the whole caret line, and the cursor's selection is cleared so
  // only its line matters.
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = textCursor();
  line.cursor.clearSelection();
  setExtraSelections({line});
}

void ReviewMemo::SetScreenText(const std::string& text) {
  text_ = ReviewText(text);
  std::string plain;
  plain.reserve(text.size());
  // Dropping CR leaves LF, which Qt takes as a line break, so the widget's lines match the
  // screen's lines.
  for (const char c : text)
    if (c != '\r') plain += c;
  setPlainText(ToQt(plain));
  SetCaretPosition(0);
}

// Qt counts a line break as one character; the screen text has two (CR LF).
int ReviewMemo::CaretPosition() const {
  const QTextCursor cursor = textCursor();
  const int line = cursor.blockNumber();
  // Example: a caret in block 2 at column 3 gives LineStart(2) + 3 in the CR LF text.
  return text_.LineStart(line) + cursor.positionInBlock();
}

void ReviewMemo::SetCaretPosition(int position) {
  const int line = text_.LineFromChar(position);
  const int column = position - text_.LineStart(line);
  QTextCursor cursor(document()->findBlockByNumber(line));
  // A negative column is taken as 0, so the caret stays on the found line.
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::max(0, column));
  setTextCursor(cursor);
}

void ReviewMemo::keyPressEvent(QKeyEvent* event) {
  const int key = ReviewVirtualKey(event->key());
  bool close = false;
  // The caret is read before Qt's handling moves it, and a true result closes the review.
  Guarded([&] { close = ReviewKeyDown(key, text_, CaretPosition()); });
  if (close) {
    emit EscapePressed();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The view takes Enter as a many-line text does: it must not reach the
    // default button and throw the reader out of the review.
    event->accept();
    return;
  }
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  // Ctrl with Left or Right replaces Qt's own word movement and skips the base handler.
  if (ctrl && (key == review_keys::kLeft || key == review_keys::kRight)) {
    // Words as the screen has them: parted by spaces and line breaks only.
    const std::string& text = text_.Text();
    SetCaretPosition(key == review_keys::kLeft ? PreviousWordStart(text, CaretPosition())
                                               : NextWordStart(text, CaretPosition()));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ReviewMemo::keyReleaseEvent(QKeyEvent* event) {
  const int key = ReviewVirtualKey(event->key());
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  Guarded([&] { ReviewKeyUp(key, ctrl, text_, CaretPosition()); });
  QPlainTextEdit::keyReleaseEvent(event);
}

}  // namespace kalvera

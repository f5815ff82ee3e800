#include "shell/print_memo.h"

#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/qt_text.h"

namespace kalvera {

namespace {
// A font whose every letter is one column wide: the screen is a grid of 80.
QFont FixedPitchFont() {
  for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "monospace"}) {
    QFont font{QString::fromLatin1(family)};
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch()) return font;
  }
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}
}  // namespace

PrintMemo::PrintMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("printmemo");
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
  setFont(FixedPitchFont());
  // Read-only turned input methods off; dead keys need them.
  setAttribute(Qt::WA_InputMethodEnabled, true);
}

QVariant PrintMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return true;
  return QPlainTextEdit::inputMethodQuery(query);
}

void PrintMemo::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

int PrintMemo::Count() const { return empty_ ? 0 : document()->blockCount(); }

std::string PrintMemo::Line(int i) const {
  if (i < 0 || i >= Count()) return {};
  return FromQt(document()->findBlockByNumber(i).text());
}

void PrintMemo::SetLine(int i, const std::string& text) {
  if (i < 0 || i >= Count()) return;
  QTextCursor cursor(document()->findBlockByNumber(i));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(ToQt(text));
}

void PrintMemo::DeleteLine(int i) {
  if (i < 0 || i >= Count()) return;
  if (Count() == 1) {
    Clear();
    return;
  }
  QTextCursor cursor(document()->findBlockByNumber(i));
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  if (i == Count() - 1) {  // the last line: take the break before it instead
    cursor = QTextCursor(document()->findBlockByNumber(i - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  cursor.removeSelectedText();
}

void PrintMemo::AppendLine(const std::string& text) {
  if (empty_) {
    setPlainText(ToQt(text));
    empty_ = false;
    return;
  }
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  cursor.insertText(ToQt(text));
}

void PrintMemo::Clear() {
  clear();
  empty_ = true;
}

void PrintMemo::keyPressEvent(QKeyEvent* event) {
  // The screen is never edited; Enter adds no line.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kalvera

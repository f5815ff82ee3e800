/*
 * Shows the machine's screen lines in a read-only QPlainTextEdit, one text block per line, and
 * draws an underline at the screen cursor after the normal paint. A QTextDocument always holds at
 * least one block, so the empty_ flag separates an empty screen from one empty line; Count,
 * AppendLine and DeleteLine depend on it. The font's pixel size comes from the zoom, or is the
 * largest that fits while the view is filled, and it is refitted on each resize.
 */
#include "shell/print_memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <optional>

#include "platform/qt_text.h"
#include "runtime/screen_look.h"

namespace kalvera {

namespace {
// The underline that marks the screen cursor: a sixth of a row, at least 3 pixels.
int CursorThickness(const QFontMetrics& metrics) { return std::max(3, metrics.lineSpacing() / 6); }
}  // namespace

PrintMemo::PrintMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("printmemo");
  setReadOnly(true);
  // Keyboard and mouse selection stay on, so the text can be read and copied while editing stays
  // off.
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
  zoom_pixel_size_ = ScreenPixelSize(kNormalZoom);
  setFont(ScreenFontAt(zoom_pixel_size_));
  ApplyScheme(scheme_);
  // Read-only turned input methods off; dead keys need them.
  setAttribute(Qt::WA_InputMethodEnabled, true);
}

QVariant PrintMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Reporting input methods as enabled keeps composed text coming to this read-only view.
  if (query == Qt::ImEnabled) return true;
  return QPlainTextEdit::inputMethodQuery(query);
}

// Composed text is accepted and dropped; the screen changes only through the outlet calls.
void PrintMemo::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

void PrintMemo::ShowLines(const ScreenLines& lines) {
  Clear();
  for (int i = 0; i < lines.Count(); ++i) AppendLine(lines.Line(i));
}

// An empty memo reports 0 lines, not blockCount's 1.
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
  // The only line empties the memo, since the document cannot drop its last block.
  if (Count() == 1) {
    Clear();
    return;
  }
  QTextCursor cursor(document()->findBlockByNumber(i));
  // The selection takes line i and the break after it: with lines A, B, C, deleting 1 removes "B"
  // and its break. The last line has no break after it.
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
    // The first line replaces the document's single empty block instead of adding a second block.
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

namespace kalvera {

std::optional<QTextCursor> PrintMemo::ScreenCursor() const {
  const QTextBlock block = document()->findBlockByNumber(cursor_row_);
  if (!block.isValid()) return std::nullopt;
  QTextCursor at(block);
  // block.length() counts the block's end, hence the minus one. For line "AB" (length 3) and
  // column 5, the cursor lands after the B.
  at.setPosition(block.position() + std::clamp(cursor_column_, 0, block.length() - 1));
  return at;
}

void PrintMemo::CursorMoved(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
  const std::optional<QTextCursor> at = ScreenCursor();
  // A row beyond the shown lines leaves the text cursor where it was.
  if (!at) return;
  setTextCursor(*at);
  viewport()->update();
}

void PrintMemo::ApplyScheme(ColourScheme scheme) {
  scheme_ = scheme;
  setPalette(SchemePalette(scheme, palette()));
  viewport()->update();
}

void PrintMemo::SetZoom(int percent) {
  zoom_pixel_size_ = ScreenPixelSize(percent);
  FitFont();
}

void PrintMemo::SetFillsView(bool fills) {
  fills_view_ = fills;
  FitFont();
}

QSize PrintMemo::SizeForZoom() const { return GridViewSize(ScreenFontAt(zoom_pixel_size_), ChromeOf(*this)); }

void PrintMemo::FitFont() {
  const ViewChrome chrome = ChromeOf(*this);
  // Filling the view, the limit is the largest size a screen could ask for.
  const int limit = fills_view_ ? 1000 : zoom_pixel_size_;
  const int pixel_size = FittingPixelSize(size(), chrome, limit);
  // The font is replaced only when the fitted size differs from the current one.
  if (font().pixelSize() != pixel_size) setFont(ScreenFontAt(pixel_size));
}

void PrintMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  FitFont();
}

void PrintMemo::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  const std::optional<QTextCursor> at = ScreenCursor();
  if (!at) return;
  const QRect caret = cursorRect(*at);
  const QFontMetrics metrics(font());
  const int thickness = CursorThickness(metrics);
  QPainter painter(viewport());
  // The bar is one "M" wide and ends on the caret's bottom edge. At 20 px line spacing it is 3 px
  // thick (20/6 is 3); at 30 px it is 5.
  painter.fillRect(
      QRect(caret.left(), caret.bottom() + 1 - thickness, metrics.horizontalAdvance(QLatin1Char('M')), thickness),
      ToQColor(ColoursOf(scheme_).text));
}

}  // namespace kalvera

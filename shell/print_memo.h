#pragma once
// printmemo: the text screen shown in a read-only, unwrapped, fixed-pitch view,
// in the size and colours of the display look, with the screen cursor marked.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <optional>

#include "base/display_look.h"
#include "host/outlets.h"
#include "host/screen_lines.h"

namespace kalvera {

class PrintMemo final : public QPlainTextEdit, public ScreenLines, public Outlet {
 public:
  explicit PrintMemo(QWidget* parent = nullptr);
  int Count() const override;
  std::string Line(int i) const override;
  void SetLine(int i, const std::string& text) override;
  void DeleteLine(int i) override;
  void AppendLine(const std::string& text) override;
  void Clear() override;
  // Marks where the next PRINT writes.
  void CursorMoved(int row, int column) override;
  // Shows the machine's screen as it changes.
  void LineSet(int row, const std::string& text) override { SetLine(row, text); }
  void LineDeleted(int row) override { DeleteLine(row); }
  void LineAppended(const std::string& text) override { AppendLine(text); }
  void LinesCleared() override { Clear(); }
  // Shows these lines now, as they stand.
  void ShowLines(const ScreenLines& lines);

  void ApplyScheme(ColourScheme scheme);
  // The text in the zoom's size, or smaller where the grid would not fit.
  void SetZoom(int percent);
  // A maximised or full-screen window: the grid as large as fits.
  void SetFillsView(bool fills);
  // The view's size that shows the grid at the zoom's size.
  QSize SizeForZoom() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The screen takes composed input (dead keys) so that the main window's key
  // preview receives it; the screen itself never changes by it.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The document holds one block per line; an empty memo holds no line.
  bool empty_ = true;
  void FitFont();
  // The text cursor where the next PRINT writes, none while that row is not shown.
  std::optional<QTextCursor> ScreenCursor() const;
  int zoom_pixel_size_ = 0;
  bool fills_view_ = false;
  ColourScheme scheme_ = ColourScheme::kBlackOnWhite;
  // Where the next PRINT writes.
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};

}  // namespace kalvera

#pragma once
// The look of the text screen in Qt terms: its fixed-pitch font at a size, the
// room the 80 x 24 grid needs in a text view, and the palette of a scheme.
// Used by the main window's screen and by the review, which look the same.
#include <QFont>
#include <QPalette>
#include <QSize>

class QPlainTextEdit;

#include "base/display_look.h"

namespace kalvera {

// The fixed-pitch font at 100 %.
QFont ScreenFont();
// The pixel size of the screen font at a zoom step.
int ScreenPixelSize(int zoom_percent);
QFont ScreenFontAt(int pixel_size);

// What a text view needs around its text: frame and document margins, both sides.
struct ViewChrome {
  int frame_width = 0;
  int document_margin = 0;
};
ViewChrome ChromeOf(const QPlainTextEdit& view);
// The size of a text view that shows the whole grid in this font.
QSize GridViewSize(const QFont& font, ViewChrome chrome);
// The largest pixel size, at most max_pixel_size, whose grid fits area (at
// least the smallest readable size, even when that does not fit).
int FittingPixelSize(QSize area, ViewChrome chrome, int max_pixel_size);

QColor ToQColor(Rgb colour);
// The text view's colours for a scheme; a selection shows the colours swapped.
QPalette SchemePalette(ColourScheme scheme, QPalette palette);

}  // namespace kalvera

#include "runtime/screen_look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

#include "host/screen_lines.h"

namespace kalvera {

namespace {
// 100 %: the size of the usual fixed-pitch text of a desktop, about 14 pixels a row.
constexpr double kNormalPointSize = 9.0;
constexpr int kSmallestPixelSize = 6;
// Room for the caret after the 80th column.
constexpr int kCaretRoom = 2;
}  // namespace

QFont ScreenFont() {
  // A font whose every letter is one column wide: the screen is a grid of 80.
  for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "monospace"}) {
    QFont font{QString::fromLatin1(family)};
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(kNormalPointSize);
    if (QFontInfo(font).fixedPitch()) return font;
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(kNormalPointSize);
  return font;
}

int ScreenPixelSize(int zoom_percent) {
  static const int normal = QFontInfo(ScreenFont()).pixelSize();
  return static_cast<int>(std::lround(normal * zoom_percent / 100.0));
}

QFont ScreenFontAt(int pixel_size) {
  QFont font = ScreenFont();
  font.setPixelSize(std::max(kSmallestPixelSize, pixel_size));
  return font;
}

ViewChrome ChromeOf(const QPlainTextEdit& view) {
  return {view.frameWidth(), static_cast<int>(view.document()->documentMargin())};
}

QSize GridViewSize(const QFont& font, ViewChrome chrome) {
  // Hinted glyphs may stand on whole pixels: the larger of the two advances.
  const QFontMetricsF exact(font);
  const QFontMetrics whole(font);
  const int around = 2 * (chrome.frame_width + chrome.document_margin);
  const double columns = kScreenColumns * std::max<double>(exact.horizontalAdvance(QLatin1Char('M')),
                                                           whole.horizontalAdvance(QLatin1Char('M')));
  // Each row may take a whole pixel more than the font says.
  const double rows = kScreenRows * std::ceil(std::max<double>(exact.lineSpacing(), whole.lineSpacing()) + 0.5);
  return {static_cast<int>(std::ceil(columns)) + around + kCaretRoom, static_cast<int>(std::ceil(rows)) + around};
}

int FittingPixelSize(QSize area, ViewChrome chrome, int max_pixel_size) {
  const auto fits = [&](int pixel_size) {
    const QSize needed = GridViewSize(ScreenFontAt(pixel_size), chrome);
    return needed.width() <= area.width() && needed.height() <= area.height();
  };
  if (max_pixel_size <= kSmallestPixelSize || fits(max_pixel_size)) return std::max(kSmallestPixelSize, max_pixel_size);
  int low = kSmallestPixelSize;  // fits, or is the least we show
  int high = max_pixel_size;     // does not fit
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

QPalette SchemePalette(ColourScheme scheme, QPalette palette) {
  const SchemeColours colours = ColoursOf(scheme);
  const QColor text = ToQColor(colours.text);
  const QColor background = ToQColor(colours.background);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, background);
    palette.setColor(group, QPalette::Window, background);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Highlight, text);
    palette.setColor(group, QPalette::HighlightedText, background);
  }
  return palette;
}

}  // namespace kalvera

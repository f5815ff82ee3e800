/*
 * An application-wide event filter catches the Show events of dialogs whose parent is the watched
 * window and rescales each one through Scale. Scale reads the dialog's design font and size,
 * stored as widget properties on first use, so repeated zooms always start from the same baseline.
 * A dialog with a layout gets only the scaled font and lets the layout resize it. A dialog without
 * one also gets a fixed size, and each child's stored rectangle is multiplied by the factor.
 */
#include "shell/dialog_zoom.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "base/display_look.h"
#include "host/entry_guard.h"

namespace kalvera {

namespace {

// Each widget keeps what it was designed with, so scaling never compounds.
constexpr const char* kDesignFont = "design_font";
constexpr const char* kDesignGeometry = "design_geometry";

QFont DesignFont(QWidget* widget) {
  if (!widget->property(kDesignFont).isValid()) widget->setProperty(kDesignFont, widget->font());
  return widget->property(kDesignFont).value<QFont>();
}

QRect DesignGeometry(QWidget* widget) {
  if (!widget->property(kDesignGeometry).isValid()) widget->setProperty(kDesignGeometry, widget->geometry());
  return widget->property(kDesignGeometry).toRect();
}

// Each coordinate is rounded separately; e.g. factor 1.5 turns (10, 10, 75, 25) into (15, 15, 113,
// 38).
QRect Scaled(const QRect& rect, double factor) {
  return QRect(static_cast<int>(std::lround(rect.x() * factor)), static_cast<int>(std::lround(rect.y() * factor)),
               static_cast<int>(std::lround(rect.width() * factor)),
               static_cast<int>(std::lround(rect.height() * factor)));
}

// The children of a dialog placed by hand, scaled with it.
void ScaleChildGeometry(QWidget* parent, double factor) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child that is a window of its own keeps its placement, and its own children are not
    // visited.
    if (child->isWindow()) continue;
    child->setGeometry(Scaled(DesignGeometry(child), factor));
    ScaleChildGeometry(child, factor);
  }
}

}  // namespace

DialogZoom::DialogZoom(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

void DialogZoom::Scale(QDialog* dialog, int zoom_percent) {
  const QFont design_font = DesignFont(dialog);
  const QSize design_size = DesignGeometry(dialog).size();
  double factor = zoom_percent / 100.0;
  // No larger than the screen.
  if (QScreen* shown_on = dialog->screen(); shown_on != nullptr && !design_size.isEmpty()) {
    // The factor is capped so the design size fits within 95% of the free screen area, then raised
    // to at least 1. For example, zoom 200 with a design 400 pixels tall on a 600-pixel area gives
    // room 570 and a factor of 1.425.
    const QSize room = shown_on->availableGeometry().size() * 0.95;
    factor = std::min({factor, static_cast<double>(room.width()) / design_size.width(),
                       static_cast<double>(room.height()) / design_size.height()});
    factor = std::max(factor, 1.0);
  }
  QFont font = design_font;
  if (design_font.pointSizeF() > 0) {
    font.setPointSizeF(design_font.pointSizeF() * factor);
  } else {
    font.setPixelSize(static_cast<int>(std::lround(design_font.pixelSize() * factor)));
  }
  dialog->setFont(font);
  if (dialog->layout() != nullptr) {
    // The children's font changes are still waiting as posted events.
    dialog->layout()->invalidate();
    dialog->layout()->activate();
    dialog->adjustSize();
    return;
  }
  dialog->setFixedSize(Scaled(QRect(QPoint(), design_size), factor).size());
  ScaleChildGeometry(dialog, factor);
}

bool DialogZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  // The review shows the screen itself and sizes itself to it.
  if (dialog == nullptr || dialog->parentWidget() != window_ || dialog->objectName() == QLatin1String("Form6"))
    return false;
  Guarded([&] { Scale(dialog, Display.Look().zoom_percent); });
  return false;
}

}  // namespace kalvera

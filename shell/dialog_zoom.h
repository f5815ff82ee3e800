#pragma once
// The dialogs follow the screen's zoom: when one is shown, its font (and, for
// a dialog placed by hand without a layout, its geometry) is scaled from its
// designed size, as far as the screen has room for it.
#include <QObject>

class QDialog;

namespace kalvera {

class DialogZoom final : public QObject {
 public:
  // Watches the dialogs of window.
  explicit DialogZoom(QWidget* window);

  // Scales the dialog for a zoom in percent.
  static void Scale(QDialog* dialog, int zoom_percent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_ = nullptr;
};

}  // namespace kalvera

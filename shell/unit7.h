#pragma once
// TAboutbox: the product name and version.
#include <QDialog>

namespace kalvera {

class TAboutbox final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutbox(QWidget* parent = nullptr);
};

}  // namespace kalvera

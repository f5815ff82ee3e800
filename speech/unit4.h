#pragma once
// TForm4: the voice settings dialog.
#include <QDialog>

namespace kalvera {

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
};

}  // namespace kalvera

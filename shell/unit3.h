#pragma once
// TForm3: the language dialog.
#include <QDialog>

namespace kalvera {

class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);
};

}  // namespace kalvera

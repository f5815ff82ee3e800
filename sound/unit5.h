#pragma once
// TForm5: the sound settings dialog.
#include <QDialog>

namespace kalvera {

class TForm5 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);
};

}  // namespace kalvera

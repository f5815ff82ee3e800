#pragma once
// TForm6: the screen review.
#include <QDialog>

namespace kalvera {

class TForm6 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);
};

}  // namespace kalvera

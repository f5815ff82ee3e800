#pragma once
// TForm6: the screen review, a modal dialog over a copy of the text screen.
#include <QDialog>

class QPushButton;

namespace kalvera {

class ReviewMemo;

class TForm6 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);

  ReviewMemo* virtualscrmemo = nullptr;
  QPushButton* closebitbtn = nullptr;

 private:
  void FormCreate();
};

}  // namespace kalvera

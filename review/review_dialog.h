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

  // The screen's font, size and colours, as far as the screen has room.
  void ApplyDisplayLook();

 private:
  void FormCreate();
};

// The dialog, created with the main window as its parent.
extern TForm6* Form6;
// Makes the review show itself in Form6.
void InstallReviewDialog();

}  // namespace kalvera

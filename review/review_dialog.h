#pragma once
// TForm6: the screen review, a modal dialog over a copy of the text screen.
#include <QDialog>

#include "host/host.h"

class QPushButton;

namespace kalvera {

class ReviewMemo;

class TForm6 final : public QDialog, public ReviewHost {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);

  ReviewMemo* virtualscrmemo = nullptr;
  QPushButton* closebitbtn = nullptr;

  // The screen's font, size and colours, as far as the screen has room.
  void ApplyDisplayLook();

  void ShowReview(const std::string& screen_text) override;
  void RunReview() override { exec(); }
  void PlaceReviewCaret(int position) override;

 private:
  void FormCreate();
};

// The dialog, created with the main window as its parent.
extern TForm6* Form6;
// Makes the review show itself in Form6, and takes it out again.
void InstallReviewDialog();
void RemoveReviewDialog();

}  // namespace kalvera

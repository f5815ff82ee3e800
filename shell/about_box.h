/*
 * Declares the About dialog. Its widget pointers stay null until the constructor creates them, and
 * each widget is parented to the dialog or to its panel.
 */
#pragma once
// TAboutbox: the product name and version.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kalvera {

class TAboutbox final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutbox(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Author = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
};

}  // namespace kalvera

#pragma once
// TForm5: the sound settings dialog. The volume changes while the track bar
// moves, with a test tone; the two switches are taken and stored on OK.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace kalvera {

class TForm5 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);

  QCheckBox* voicecheckbox = nullptr;
  QCheckBox* kalverasoundschk = nullptr;
  QSlider* sndvoltrackbar = nullptr;
  QPushButton* okbitbtn = nullptr;
  QPushButton* cancelbitbtn = nullptr;
  QLabel* sndvolstatic = nullptr;

 private:
  void FormCreate();
  void sndvoltrackbarChange();
  void kalverasoundschkClick();
};

// The dialog, created with the main window as its parent.
extern TForm5* Form5;
// Settings > Sounds: the dialog shown modally; OK takes its switches.
void soundssubmenuClick();

}  // namespace kalvera

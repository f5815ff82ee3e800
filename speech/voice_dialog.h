#pragma once
// TForm4: the voice settings dialog. Its list box and track bars are views of
// the voice list and the attribute settings that the speech logic owns; its
// handlers call the logic in speech/voice_dialog_logic.h.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace kalvera {

class AttributeSetting;

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
  ~TForm4() override;

  QListWidget* voicelist = nullptr;
  QLabel* voicestatic = nullptr;
  QSlider* pitchtb = nullptr;
  QLabel* pitchstatic = nullptr;
  QSlider* speedtb = nullptr;
  QLabel* speedstatic = nullptr;
  QSlider* volumetb = nullptr;
  QLabel* volumestatic = nullptr;
  QPushButton* vyberhlasbitbtn = nullptr;
  QPushButton* closebitbtn = nullptr;

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void CaptionControls();
  void ShowVoiceList();
  QSlider* AddTrackBar(const char* object_name, AttributeSetting& setting, QLabel* label);
  void ShowSetting(QSlider* track_bar, QLabel* label, const AttributeSetting& setting);

  // A control was entered since the dialog was shown: the focus coming back
  // with the window (or after a popup) is no new entry then.
  bool entered_since_shown_ = false;
};

// The dialog, created with the main window as its parent.
extern TForm4* Form4;
// Settings > Voice: the dialog shown modally over the prepared voice.
void VoicesubmenuClick();

}  // namespace kalvera

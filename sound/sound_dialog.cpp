/*
 * Builds the sound settings dialog and runs it for the Sounds command. soundssubmenuClick loads
 * the widgets from VoiceAllowed, MachineSounds and SoundVolume, then shows the dialog modally.
 * Moving the track bar changes SoundVolume at once through sndvoltrackbarChange, so Cancel must
 * restore the opening volume. OK instead hands the two check boxes to TakeSoundSettings. The
 * machine-sounds box enables or disables the track bar.
 */
#include "sound/sound_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/entry_guard.h"
#include "platform/widgets/captions.h"
#include "platform/widgets/dialog_buttons.h"
#include "sound/sound_settings.h"

namespace kalvera {

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
  setObjectName("Form5");
  // Created in the tab order.
  voicecheckbox = new QCheckBox(this);
  voicecheckbox->setObjectName("voicecheckbox");
  kalverasoundschk = new QCheckBox(this);
  kalverasoundschk->setObjectName("kalverasoundschk");
  sndvolstatic = new QLabel(this);
  sndvolstatic->setObjectName("sndvolstatic");
  sndvoltrackbar = new QSlider(Qt::Horizontal, this);
  sndvoltrackbar->setObjectName("sndvoltrackbar");
  // One position is 100 hundredths of a decibel, so 0 to 100 covers -10000 to 0: one decibel per
  // step, two per page, and a tick every 10 decibels.
  sndvoltrackbar->setRange(kVolumeTrackMin, kVolumeTrackMax);
  sndvoltrackbar->setSingleStep(1);
  sndvoltrackbar->setPageStep(2);
  sndvoltrackbar->setTickPosition(QSlider::TicksBelow);
  sndvoltrackbar->setTickInterval(10);
  // The label's mnemonic moves the focus to the track bar.
  sndvolstatic->setBuddy(sndvoltrackbar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(voicecheckbox);
  layout->addWidget(kalverasoundschk);
  layout->addWidget(sndvolstatic);
  layout->addWidget(sndvoltrackbar);
  const OkCancelButtons buttons = AddOkCancelRow(this, layout);
  okbitbtn = buttons.ok;
  cancelbitbtn = buttons.cancel;
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(sndvoltrackbar, &QSlider::valueChanged, this, [this] { Guarded([this] { sndvoltrackbarChange(); }); });
  connect(kalverasoundschk, &QCheckBox::toggled, this, [this] { kalverasoundschkClick(); });
  FormCreate();
}

void TForm5::FormCreate() {
  SetWindowCaption(this, LocalText(21));
  SetCaption(voicecheckbox, LocalText(22));
  SetCaption(kalverasoundschk, LocalText(39));
  SetCaption(sndvolstatic, LocalText(28));
  SetCaption(okbitbtn, LocalText(7));
  SetCaption(cancelbitbtn, LocalText(8));
  // Keeps the track bar at least as wide as TitleWidth reports for the dialog.
  sndvoltrackbar->setMinimumWidth(TitleWidth(this));
}

void TForm5::sndvoltrackbarChange() {
  // Position 80, for example, gives -2000.
  SoundVolume = TrackPositionVolume(sndvoltrackbar->value());
  // Only the user's moves are heard: the Sounds command sets the position before the dialog shows.
  if (QApplication::activeWindow() == this) PlayVolumeTestTone();
}

void TForm5::kalverasoundschkClick() { sndvoltrackbar->setEnabled(kalverasoundschk->isChecked()); }

void soundssubmenuClick() {
  TForm5* dialog = Form5;
  dialog->voicecheckbox->setChecked(VoiceAllowed);
  dialog->kalverasoundschk->setChecked(MachineSounds);
  // valueChanged fires only when the position differs, and then SoundVolume is rewritten from the
  // position: -2050 shows as 79 and becomes -2100. The dialog is not active yet, so no tone plays.
  dialog->sndvoltrackbar->setValue(VolumeTrackPosition(SoundVolume));
  // setChecked emits toggled only on a change, so the enabled state is set here directly.
  dialog->sndvoltrackbar->setEnabled(MachineSounds);
  // Read after setValue, so Cancel restores the volume as the track bar rounded it.
  const std::int32_t opened_volume = SoundVolume;
  dialog->voicecheckbox->setFocus();
  if (dialog->exec() == QDialog::Accepted) {
    const bool voice_taken =
        TakeSoundSettings(dialog->voicecheckbox->isChecked(), dialog->kalverasoundschk->isChecked());
    // TakeSoundSettings can refuse speech, and the box then shows it off.
    dialog->voicecheckbox->setChecked(voice_taken);
  } else {
    // Moves of the track bar during the dialog have already changed SoundVolume.
    SoundVolume = opened_volume;
  }
}

}  // namespace kalvera

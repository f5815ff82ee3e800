/*
 * Builds the voice settings dialog as a view over the session's voice list and attribute models.
 * Each widget mirrors its model through a view listener. A user change goes back to the model only
 * when it differs from the model's value, so a refresh driven by the model does not loop. An event
 * filter routes each focus arrival to the logic's Enter announcement, a show triggers the opening
 * announcement once the event loop resumes, and every close runs the close logic. The destructor
 * detaches the listeners and the active test, because the models outlive the dialog.
 */
#include "speech/voice_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "host/entry_guard.h"
#include "platform/qt_text.h"
#include "platform/widgets/self_voicing.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

// VoicesubmenuClick uses this dialog and its parent widget, so both must exist before the Voice
// command runs.
TForm4* Form4 = nullptr;

namespace {

// A caption as a screen reader should say it: without the accelerator marker.
QString AccessibleText(const std::string& caption) {
  QString text = ToQt(caption);
  // Every '&' is removed, so "&Pitch" becomes "Pitch".
  text.remove(QLatin1Char('&'));
  return text;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setObjectName("Form4");
  MarkSelfVoicing(this);
  BuildControls();
  // The logic speaks from handlers only while this holds: the dialog is visible and is the
  // application's active window.
  SetVoiceDialogActiveTest([this] { return isVisible() && QApplication::activeWindow() == this; });
  // The listener is registered before the creation logic fills the list, so the fill shows at
  // once; the call below shows state that was already there.
  VoiceList.SetViewListener([this] { ShowVoiceList(); });
  Guarded(VoiceDialogFormCreate);
  // Captions come after creation, because creation sets VoiceDialogTexts.
  CaptionControls();
  ShowVoiceList();
}

TForm4::~TForm4() {
  // The models live in the session and keep these listeners; without clearing them, they would
  // call lambdas that capture a destroyed dialog.
  VoiceList.SetViewListener(nullptr);
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) setting->SetViewListener(nullptr);
  SetVoiceDialogActiveTest(nullptr);
  ReleaseSpeech();
}

void TForm4::BuildControls() {
  voicelist = new QListWidget(this);
  voicelist->setObjectName("voicelist");
  voicelist->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting stays off so that row i is VoiceList entry i, which ShowVoiceList and the row handler
  // rely on.
  voicelist->setSortingEnabled(false);
  voicestatic = new QLabel(this);
  voicestatic->setObjectName("voicestatic");
  voicestatic->setBuddy(voicelist);
  // A change to a row equal to the model's highlight is the view following the model, so only
  // moves made by the user reach SetHighlighted and voicelistClick.
  connect(voicelist, &QListWidget::currentRowChanged, this, [](int row) {
    if (row == VoiceList.Highlighted()) return;  // the view following the model
    VoiceList.SetHighlighted(row);
    Guarded(voicelistClick);
  });

  pitchstatic = new QLabel(this);
  pitchstatic->setObjectName("pitchstatic");
  pitchtb = AddTrackBar("pitchtb", PitchSetting, pitchstatic);
  speedstatic = new QLabel(this);
  speedstatic->setObjectName("speedstatic");
  speedtb = AddTrackBar("speedtb", SpeedSetting, speedstatic);
  volumestatic = new QLabel(this);
  volumestatic->setObjectName("volumestatic");
  volumetb = AddTrackBar("volumetb", VolumeSetting, volumestatic);

  vyberhlasbitbtn = new QPushButton(this);
  vyberhlasbitbtn->setObjectName("vyberhlasbitbtn");
  // OK is the default button; Close is never made the default when it has focus.
  vyberhlasbitbtn->setDefault(true);
  vyberhlasbitbtn->setAutoDefault(true);
  // Accept and reject both end in done, which runs the close logic.
  connect(vyberhlasbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  closebitbtn = new QPushButton(this);
  closebitbtn->setObjectName("closebitbtn");
  closebitbtn->setAutoDefault(false);
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(voicestatic);
  layout->addWidget(voicelist);
  for (const auto& [label, track_bar] :
       {std::pair{pitchstatic, pitchtb}, {speedstatic, speedtb}, {volumestatic, volumetb}}) {
    layout->addWidget(label);
    layout->addWidget(track_bar);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(vyberhlasbitbtn);
  buttons->addWidget(closebitbtn);
  layout->addLayout(buttons);

  // Tab order as the controls are listed; Escape rejects, as QDialog does.
  setTabOrder(voicelist, pitchtb);
  setTabOrder(pitchtb, speedtb);
  setTabOrder(speedtb, volumetb);
  setTabOrder(volumetb, vyberhlasbitbtn);
  setTabOrder(vyberhlasbitbtn, closebitbtn);
  // Every control is filtered, so eventFilter sees each focus arrival.
  for (QWidget* control :
       std::initializer_list<QWidget*>{voicelist, pitchtb, speedtb, volumetb, vyberhlasbitbtn, closebitbtn})
    control->installEventFilter(this);
}

// Creates a slider bound both ways to setting: the model's listener redraws it, and a user move
// that differs from the model's position goes to SetPosition under Guarded.
QSlider* TForm4::AddTrackBar(const char* object_name, AttributeSetting& setting, QLabel* label) {
  auto* track_bar = new QSlider(Qt::Horizontal, this);
  track_bar->setObjectName(object_name);
  // Arrow keys move one step, Page Up and Page Down move two.
  track_bar->setSingleStep(1);
  track_bar->setPageStep(2);
  track_bar->setTickPosition(QSlider::TicksBelow);
  label->setBuddy(track_bar);
  connect(track_bar, &QSlider::valueChanged, this, [&setting](int value) {
    if (value == setting.Position()) return;  // the view following the model
    Guarded([&setting, value] { setting.SetPosition(value); });
  });
  // The listener captures this and the widgets, so the destructor must clear it.
  setting.SetViewListener([this, track_bar, label, &setting] { ShowSetting(track_bar, label, setting); });
  ShowSetting(track_bar, label, setting);
  return track_bar;
}

void TForm4::ShowSetting(QSlider* track_bar, QLabel* label, const AttributeSetting& setting) {
  // Signals are blocked so that setting range and value here does not feed back into SetPosition.
  const QSignalBlocker blocker(track_bar);
  // The range is set first because setValue clamps to the current range; a position outside the
  // old range would otherwise be lost.
  track_bar->setRange(setting.Minimum(), setting.Maximum());
  track_bar->setValue(setting.Position());
  track_bar->setTickInterval(setting.TickStep());
  track_bar->setEnabled(setting.Enabled());
  label->setEnabled(setting.Enabled());
}

void TForm4::ShowVoiceList() {
  const QSignalBlocker blocker(voicelist);
  // Items are rebuilt only when the count differs. Example: 3 items shown and 3 voices in the
  // model, so the texts are reset in place; 4 voices in the model, so the list is cleared and
  // refilled.
  if (voicelist->count() != VoiceList.Count()) {
    voicelist->clear();
    for (int i = 0; i < VoiceList.Count(); ++i) voicelist->addItem(ToQt(VoiceList.Name(i)));
  } else {
    for (int i = 0; i < VoiceList.Count(); ++i) voicelist->item(i)->setText(ToQt(VoiceList.Name(i)));
  }
  // A highlight of -1 leaves no current row.
  voicelist->setCurrentRow(VoiceList.Highlighted());
}

void TForm4::CaptionControls() {
  const VoiceDialogCaptions& texts = VoiceDialogTexts;
  setWindowTitle(ToQt(texts.title));
  voicestatic->setText(ToQt(texts.voicestatic));
  pitchstatic->setText(ToQt(texts.pitchstatic));
  speedstatic->setText(ToQt(texts.speedstatic));
  volumestatic->setText(ToQt(texts.volumestatic));
  vyberhlasbitbtn->setText(ToQt(texts.vyberhlasbitbtn));
  closebitbtn->setText(ToQt(texts.closebitbtn));
  setAccessibleName(AccessibleText(texts.title));
  // Each track bar and the list get the caption of their label, so a screen reader names control
  // and label alike; pitchtb and pitchstatic both get the pitch caption without '&'.
  const std::pair<QWidget*, const std::string*> names[] = {
      {voicelist, &texts.voicestatic},   {voicestatic, &texts.voicestatic},   {pitchtb, &texts.pitchstatic},
      {pitchstatic, &texts.pitchstatic}, {speedtb, &texts.speedstatic},       {speedstatic, &texts.speedstatic},
      {volumetb, &texts.volumestatic},   {volumestatic, &texts.volumestatic}, {vyberhlasbitbtn, &texts.vyberhlasbitbtn},
      {closebitbtn, &texts.closebitbtn}};
  for (const auto& [control, caption] : names) control->setAccessibleName(AccessibleText(*caption));
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Once a control has been entered since showing, focus that comes back with the window or
    // after a popup is passed on without an announcement.
    const bool returning = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (returning && entered_since_shown_) return QDialog::eventFilter(watched, event);
    // Only the six filtered controls have handlers; focus arriving anywhere else is not announced.
    void (*handler)() = nullptr;
    if (watched == voicelist) handler = voicelistEnter;
    if (watched == pitchtb) handler = pitchtbEnter;
    if (watched == speedtb) handler = speedtbEnter;
    if (watched == volumetb) handler = volumetbEnter;
    if (watched == vyberhlasbitbtn) handler = vyberhlasbitbtnEnter;
    if (watched == closebitbtn) handler = closebitbtnEnter;
    // As the focus arrives: a later focus change, pumped inside this announcement, cuts it off.
    if (handler != nullptr) {
      // This is set before the handler runs, so focus that returns while the handler speaks
      // already counts as returning.
      entered_since_shown_ = true;
      Guarded(handler);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm4::showEvent(QShowEvent* event) {
  // Cleared on each showing, so the first focus arrival afterwards is announced whatever its
  // reason.
  entered_since_shown_ = false;
  QDialog::showEvent(event);
  // The list gets the focus so that the opening announcement, which names the list, matches where
  // the focus is.
  voicelist->setFocus();
  // Once the dialog is on screen with the list focused.
  QTimer::singleShot(0, this, [] { Guarded(VoiceDialogFormActivate); });
}

// OK, Close, Escape and the window's close all end here, so VoiceDialogFormClose runs before the
// base class hides the dialog.
void TForm4::done(int result) {
  Guarded(VoiceDialogFormClose);
  QDialog::done(result);
}

// The logic decides whether the dialog may open and what is said afterwards; this passes the modal
// show and the main window's title, which is spoken on Cancel.
void VoicesubmenuClick() {
  RunVoiceCommand(
      [] {
        Form4->voicelist->setFocus();
        return Form4->exec() == QDialog::Accepted;
      },
      FromQt(Form4->parentWidget()->windowTitle()));
}

}  // namespace kalvera

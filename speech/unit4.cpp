/*
 * Defines TForm4's construction, which runs the dialog's creation logic under Guarded, and its
 * destruction, which releases every speech engine.
 */
#include "speech/unit4.h"

#include "platform/entry_guard.h"
#include "shell/forms.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"

namespace kalvera {

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setObjectName("Form4");
  Guarded(VoiceDialogFormCreate);
}

TForm4::~TForm4() { ReleaseSpeech(); }

void VoicesubmenuClick() {}

}  // namespace kalvera

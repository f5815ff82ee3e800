#include "speech/unit4.h"

#include "shell/forms.h"

namespace kalvera {

TForm4::TForm4(QWidget* parent) : QDialog(parent) { setObjectName("Form4"); }

void VoicesubmenuClick() {}

}  // namespace kalvera

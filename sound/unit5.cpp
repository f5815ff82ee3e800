/*
 * Makes TForm5 an empty dialog named Form5; soundssubmenuClick does nothing.
 */
#include "sound/unit5.h"

#include "shell/forms.h"

namespace kalvera {

TForm5::TForm5(QWidget* parent) : QDialog(parent) { setObjectName("Form5"); }

void soundssubmenuClick() {}

}  // namespace kalvera

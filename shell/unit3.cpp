#include "shell/unit3.h"

#include "shell/forms.h"

namespace kalvera {

TForm3::TForm3(QWidget* parent) : QDialog(parent) { setObjectName("Form3"); }

void environmentsubmenuClick() {}

}  // namespace kalvera

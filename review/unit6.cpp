/*
 * Constructs the screen review dialog TForm6 and names its object Form6.
 */
#include "review/unit6.h"

#include "shell/forms.h"

namespace kalvera {

TForm6::TForm6(QWidget* parent) : QDialog(parent) { setObjectName("Form6"); }

void OpenScreenReview() {}

}  // namespace kalvera

/*
 * Makes the about box an empty dialog named Aboutbox; aboutsubmenuClick does nothing.
 */
#include "shell/unit7.h"

#include "shell/forms.h"

namespace kalvera {

TAboutbox::TAboutbox(QWidget* parent) : QDialog(parent) { setObjectName("Aboutbox"); }

void aboutsubmenuClick() {}

}  // namespace kalvera

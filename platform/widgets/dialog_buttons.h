#pragma once
// The OK and Cancel buttons at the foot of a dialog, in this tab order: OK is
// the default button (Enter), Cancel and Escape close the dialog with Cancel.
class QBoxLayout;
class QDialog;
class QPushButton;

namespace kalvera {

struct OkCancelButtons {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

// Adds the row of the two buttons, named "okbitbtn" and "cancelbitbtn", to the layout.
OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);

}  // namespace kalvera

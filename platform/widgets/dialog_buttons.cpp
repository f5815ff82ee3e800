/*
 * Builds a right-aligned row of OK and Cancel buttons for a dialog, with OK wired to accept and
 * Cancel to reject.
 */
#include "platform/widgets/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace kalvera {

OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
  OkCancelButtons buttons;
  buttons.ok = new QPushButton(dialog);
  buttons.ok->setObjectName("okbitbtn");
  buttons.ok->setDefault(true);
  buttons.cancel = new QPushButton(dialog);
  buttons.cancel->setObjectName("cancelbitbtn");
  QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

  // The stretch pushes both buttons to the right. OK is created and added first, so it leads both
  // the row and Qt's default tab order.
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(buttons.ok);
  row->addWidget(buttons.cancel);
  layout->addLayout(row);
  return buttons;
}

}  // namespace kalvera

/*
 * Wraps a QButtonGroup in a group box so that radio buttons are addressed by position. SetItems
 * adds one button per string to the box's vertical layout, with its index as its group id.
 * ItemIndex, SetItemIndex and Button all go through that id.
 */
#include "shell/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalvera {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
  new QVBoxLayout(this);
  // idToggled fires both for the button going off and for the one coming on; only the latter
  // emits, so one switch gives one Changed.
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
    if (checked) emit Changed();
  });
}

void RadioGroup::SetItems(const QStringList& items) {
  // Each old button is taken out of the group before it is deleted, so the new ids can start again
  // at 0.
  for (QAbstractButton* button : buttons_->buttons()) {
    buttons_->removeButton(button);
    delete button;
  }
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setAccessibleName(items[i]);
    layout()->addWidget(button);
    // The id equals the index, so checkedId gives the chosen index, or -1 when no button is
    // checked.
    buttons_->addButton(button, i);
  }
}

int RadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < Count()) {
    Button(index)->setChecked(true);
    return;
  }
  QAbstractButton* checked = buttons_->checkedButton();
  if (checked == nullptr) return;
  // An exclusive group never lets its last ticked button go.
  buttons_->setExclusive(false);
  checked->setChecked(false);
  buttons_->setExclusive(true);
}

// An id not in the group gives no button, so an index out of range yields nullptr.
QRadioButton* RadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(buttons_->button(index)); }

QWidget* RadioGroup::FocusButton() const {
  if (QAbstractButton* checked = buttons_->checkedButton()) return checked;
  return Count() > 0 ? Button(0) : nullptr;
}

}  // namespace kalvera

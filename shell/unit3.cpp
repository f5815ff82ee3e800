/*
 * Builds the language dialog: a radio group of the names from LanguageList, and OK and Cancel in a
 * button box, all captioned through LocalText. Each choice in the group sets LanguageBase to that
 * entry's base at once and recaptions the dialog, through the group's Changed signal.
 * environmentsubmenuClick shows Form3 modally. On OK it hands TakeLanguageChoice the index the
 * dialog opened with and the one chosen.
 */
#include "shell/unit3.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/entry_guard.h"
#include "platform/qt_text.h"
#include "shell/captions.h"
#include "shell/forms.h"
#include "shell/language_choice.h"
#include "shell/radio_group.h"
#include "shell/settings.h"

namespace kalvera {

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  languagergroup = new RadioGroup(this);
  languagergroup->setObjectName("languagergroup");
  okbitbtn = new QPushButton(this);
  okbitbtn->setObjectName("okbitbtn");
  okbitbtn->setDefault(true);
  cancelbitbtn = new QPushButton(this);
  cancelbitbtn->setObjectName("cancelbitbtn");
  // Escape rejects the dialog as the Cancel button does.
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(okbitbtn, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancelbitbtn, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(languagergroup);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Connected before FormCreate runs, so the SetItemIndex(0) there already reaches
  // languagergroupClick.
  connect(languagergroup, &RadioGroup::Changed, this, [this] { Guarded([this] { languagergroupClick(); }); });
  FormCreate();
}

void TForm3::FormCreate() {
  LanguageList(languages_);
  QStringList names;
  for (const LanguageEntry& entry : languages_) names << ToQt(entry.first);
  languagergroup->SetItems(names);
  // With at least one language this emits Changed, which sets LanguageBase to the first entry's
  // base before ReadLanguage runs; with an empty list nothing is chosen and nothing is emitted.
  languagergroup->SetItemIndex(0);
  ReadLanguage();
  CaptionDialog();
}

void TForm3::languagergroupClick() {
  const int index = languagergroup->ItemIndex();
  // -1 means nothing is chosen, which is what SetItemIndex gives for an out-of-range index.
  if (index < 0) return;
  LanguageBase = languages_[static_cast<std::size_t>(index)].second;
  CaptionDialog();
}

void TForm3::CaptionDialog() {
  SetWindowCaption(this, LocalText(10));
  SetCaption(languagergroup, LocalText(9));
  SetCaption(okbitbtn, LocalText(7));
  SetCaption(cancelbitbtn, LocalText(8));
}

void environmentsubmenuClick() {
  RadioGroup* group = Form3->languagergroup;
  // SetItemIndex from code also emits Changed, so LanguageBase and the captions follow the chosen
  // entry before the dialog shows.
  group->SetItemIndex(LanguageEntryIndex(LanguageBase, group->Count()));
  // Read back from the group rather than taken from LanguageEntryIndex, so an out-of-range index
  // is recorded as -1.
  const int opened_index = group->ItemIndex();
  if (QWidget* focus = group->FocusButton()) focus->setFocus();
  if (Form3->exec() == QDialog::Accepted) TakeLanguageChoice(opened_index, group->ItemIndex());
}

}  // namespace kalvera

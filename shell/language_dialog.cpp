/*
 * Builds the language dialog as a radio group above an OK and Cancel row, fills the group from
 * LanguageList and captions everything in LocalText. A click writes the chosen entry's language to
 * LanguageBase at once, so CaptionDialog already reads the new language. environmentsubmenuClick
 * selects the current language before opening and calls TakeLanguageChoice only when the dialog is
 * accepted.
 */
#include "shell/language_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "base/language_choice.h"
#include "base/settings.h"
#include "host/entry_guard.h"
#include "platform/qt_text.h"
#include "platform/widgets/captions.h"
#include "platform/widgets/dialog_buttons.h"
#include "shell/forms.h"
#include "shell/radio_group.h"

namespace kalvera {

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  languagergroup = new RadioGroup(this);
  languagergroup->setObjectName("languagergroup");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(languagergroup);
  const OkCancelButtons buttons = AddOkCancelRow(this, layout);
  okbitbtn = buttons.ok;
  cancelbitbtn = buttons.cancel;
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(languagergroup, &RadioGroup::Changed, this, [this] { Guarded([this] { languagergroupClick(); }); });
  FormCreate();
}

void TForm3::FormCreate() {
  LanguageList(languages_);
  QStringList names;
  for (const LanguageEntry& entry : languages_) names << ToQt(entry.first);
  languagergroup->SetItems(names);
  languagergroup->SetItemIndex(0);
  ReadLanguage();
  CaptionDialog();
}

void TForm3::languagergroupClick() {
  const int index = languagergroup->ItemIndex();
  // With nothing selected the group reports a negative index, and LanguageBase is left as it is.
  if (index < 0) return;
  // The index maps straight into languages_, because the group's items were built from it in the
  // same order.
  LanguageBase = languages_[static_cast<std::size_t>(index)].second;
  CaptionDialog();
}

void TForm3::CaptionDialog() {
  SetWindowCaption(this, LocalText(10));
  SetCaption(languagergroup, LocalText(9));
  SetCaption(okbitbtn, LocalText(7));
  SetCaption(cancelbitbtn, LocalText(8));
  // The layout's fixed size constraint then sizes the dialog around this width.
  languagergroup->setMinimumWidth(TitleWidth(this));
}

void environmentsubmenuClick() {
  RadioGroup* group = Form3->languagergroup;
  group->SetItemIndex(LanguageEntryIndex(LanguageBase, group->Count()));
  // The index at opening is kept because clicks change LanguageBase before OK. TakeLanguageChoice
  // gets both the opening index and the final one.
  const int opened_index = group->ItemIndex();
  if (QWidget* focus = group->FocusButton()) focus->setFocus();
  if (Form3->exec() == QDialog::Accepted) TakeLanguageChoice(opened_index, group->ItemIndex());
}

}  // namespace kalvera

#pragma once
// TForm3: the language dialog. Choosing a language changes LanguageBase at
// once and the dialog re-captions itself in it; OK stores the choice.
#include <QDialog>
#include <vector>

#include "base/resource_localizer.h"

class QPushButton;

namespace kalvera {

class RadioGroup;

class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  RadioGroup* languagergroup = nullptr;
  QPushButton* okbitbtn = nullptr;
  QPushButton* cancelbitbtn = nullptr;

 private:
  void FormCreate();
  void languagergroupClick();
  void CaptionDialog();

  std::vector<LanguageEntry> languages_;
};

}  // namespace kalvera

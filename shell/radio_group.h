#pragma once
// A captioned group of radio buttons addressed by index, with one entry
// chosen or none (-1). Changed is emitted whenever an entry becomes the
// chosen one, whether the user or the program chose it.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kalvera {

class RadioGroup final : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the entries; none is chosen afterwards.
  void SetItems(const QStringList& items);
  int Count() const;
  int ItemIndex() const;
  // Chooses the entry; -1 or an index out of range chooses none.
  void SetItemIndex(int index);
  QRadioButton* Button(int index) const;
  // The button that takes the focus when the group is entered: the chosen one, else the first.
  QWidget* FocusButton() const;

 signals:
  void Changed();

 private:
  QButtonGroup* buttons_ = nullptr;
};

}  // namespace kalvera

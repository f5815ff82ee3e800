#pragma once
// TForm4: the voice settings dialog. Its list box and track bars show the voice
// list and the attribute settings that the speech logic owns.
#include <QDialog>

namespace kalvera {

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
  ~TForm4() override;
};

}  // namespace kalvera

#include "review/review_dialog.h"

#include <QPushButton>
#include <QStyle>

#include "platform/qt_text.h"
#include "platform/widgets/self_voicing.h"
#include "review/review_memo.h"
#include "review/review_session.h"
#include "base/resource_localizer.h"

namespace kalvera {

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
  setObjectName("Form6");
  MarkSelfVoicing(this);
  setFixedSize(511, 381);
  virtualscrmemo = new ReviewMemo(this);
  virtualscrmemo->setGeometry(0, 0, 500, 304);
  closebitbtn = new QPushButton(this);
  closebitbtn->setObjectName("closebitbtn");
  closebitbtn->setGeometry(208, 320, 75, 25);
  closebitbtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  closebitbtn->setDefault(true);
  closebitbtn->setFocusPolicy(Qt::ClickFocus);  // not reached with Tab
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(virtualscrmemo, &ReviewMemo::EscapePressed, this, &QDialog::reject);
  FormCreate();
}

void TForm6::FormCreate() {
  const QString caption = ToQt(LocalText(26));
  setWindowTitle(caption);
  closebitbtn->setText(ToQt(LocalText(17)));
  virtualscrmemo->setAccessibleName(caption);
  closebitbtn->setAccessibleName(ToQt(LocalText(17)).remove(QLatin1Char('&')));
}

void InstallReviewDialog() {
  ReviewDialog.show_text = [](const std::string& screen_text) {
    Form6->virtualscrmemo->setFocus();
    Form6->virtualscrmemo->SetScreenText(screen_text);
  };
  ReviewDialog.run_modal = [] { Form6->exec(); };
}

}  // namespace kalvera

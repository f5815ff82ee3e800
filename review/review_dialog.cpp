#include "review/review_dialog.h"

#include <QPushButton>
#include <QStyle>

#include "platform/qt_text.h"
#include "review/review_memo.h"
#include "runtime/primitives.h"
#include "runtime/screen_lines.h"
#include "runtime/sound_statements.h"
#include "shell/forms.h"
#include "base/resource_localizer.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {
// The byte of the memory image that keeps the review closed when it holds 1.
constexpr double kReviewLockAddress = 50730;

void ReviewTones() { SOUND({300, 450}, 100, 5); }
}  // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
  setObjectName("Form6");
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

void OpenScreenReview() {
  if (PEEK(kReviewLockAddress) == 1) return;
  KeyBuffer.clear();
  Form6->virtualscrmemo->setFocus();
  Form6->virtualscrmemo->SetScreenText(Screen().Text());
  ReviewTones();
  SpeakNoWait(LocalText(26));
  Form6->exec();  // ends only with the cancel result
  ReviewTones();
  SpeakAndWait(LocalText(30));
}

}  // namespace kalvera

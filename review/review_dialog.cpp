/*
 * Builds the screen review dialog: a ReviewMemo view fills the top and a centred close button sits
 * below, both sized from the current display look. ShowReview reapplies the look, focuses the view
 * and loads the screen text, and RunReview shows the dialog modally. The close button and the
 * view's EscapePressed both reject the dialog.
 */
#include "review/review_dialog.h"

#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "base/display_look.h"
#include "base/resource_localizer.h"
#include "platform/qt_text.h"
#include "platform/widgets/self_voicing.h"
#include "review/review_memo.h"
#include "runtime/screen_look.h"

namespace kalvera {

// Stays null until the dialog is created; InstallReviewDialog hands this pointer to the host.
TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
  setObjectName("Form6");
  MarkSelfVoicing(this);
  virtualscrmemo = new ReviewMemo(this);
  closebitbtn = new QPushButton(this);
  closebitbtn->setObjectName("closebitbtn");
  closebitbtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  closebitbtn->setDefault(true);
  closebitbtn->setFocusPolicy(Qt::ClickFocus);  // not reached with Tab
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(virtualscrmemo, &ReviewMemo::EscapePressed, this, &QDialog::reject);
  FormCreate();
  ApplyDisplayLook();
}

void TForm6::ApplyDisplayLook() {
  const DisplayLook& look = Display.Look();
  const ViewChrome chrome = ChromeOf(*virtualscrmemo);
  // The designed room below the view holds the button.
  constexpr int kMinimumWidth = 511, kMinimumViewWidth = 500, kMinimumViewHeight = 304, kBelowView = 77;
  QSize room(1280, 1024);
  // Without a screen the room defaults to 1280 by 1024. Otherwise it is 95 percent of the
  // available area, less the strip below the view.
  if (QScreen* shown_on = screen()) room = shown_on->availableGeometry().size() * 0.95;
  room.rheight() -= kBelowView;
  const int pixel_size = FittingPixelSize(room, chrome, ScreenPixelSize(look.zoom_percent));
  const QFont font = ScreenFontAt(pixel_size);
  virtualscrmemo->ApplyLook(font, look.scheme);
  const QSize view = GridViewSize(font, chrome).expandedTo(QSize(kMinimumViewWidth, kMinimumViewHeight));
  // Example: a view 600 pixels wide gives a dialog 611 pixels wide and puts the 75-pixel button at
  // x = 268.
  const int width = std::max(kMinimumWidth, view.width() + 11);
  virtualscrmemo->setGeometry(0, 0, view.width(), view.height());
  closebitbtn->setGeometry((width - 75) / 2, view.height() + 16, 75, 25);
  setFixedSize(width, view.height() + kBelowView);
}

void TForm6::FormCreate() {
  const QString caption = ToQt(LocalText(26));
  setWindowTitle(caption);
  closebitbtn->setText(ToQt(LocalText(17)));
  virtualscrmemo->setAccessibleName(caption);
  closebitbtn->setAccessibleName(ToQt(LocalText(17)).remove(QLatin1Char('&')));
}

void TForm6::PlaceReviewCaret(int position) { virtualscrmemo->SetCaretPosition(position); }

void TForm6::ShowReview(const std::string& screen_text) {
  // The look is reapplied on each showing, so zoom or colour changes made in the meantime take
  // effect.
  ApplyDisplayLook();
  virtualscrmemo->setFocus();
  virtualscrmemo->SetScreenText(screen_text);
}

void InstallReviewDialog() { TheHost().review.Install(Form6); }

void RemoveReviewDialog() { TheHost().review.Remove(Form6); }

}  // namespace kalvera

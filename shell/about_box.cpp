/*
 * Builds the About dialog by hand with fixed pixel geometry: a sunken panel holding the icon and
 * labels, and an OK button that accepts. The constructor places the widgets and sets the author
 * line, then FormCreate fills in the localized captions. Each time the dialog is shown, showEvent
 * centres it on its screen and focuses OK. aboutsubmenuClick shows the shared Aboutbox modally.
 */
#include "shell/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "platform/cp1250.h"
#include "platform/widgets/captions.h"
#include "shell/forms.h"
#include "shell/program_icon.h"
#include "base/resource_localizer.h"

namespace kalvera {

namespace {
constexpr const char* kVersionNumber = "1.7";
// The same in every language.
constexpr const char* kAuthorLine = "Vilém Kordas";
}  // namespace

TAboutbox::TAboutbox(QWidget* parent) : QDialog(parent) {
  setObjectName("Aboutbox");
  setFixedSize(298, 213);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(8, 8, 281, 161);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(8, 8, 65, 57);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(ProgramIconPixmap());

  // Each label starts at x and reaches to 8 pixels short of the panel's right edge; e.g. at x 88
  // in the 281-wide panel it is 185 wide.
  const auto add_label = [this](const char* name, int x, int y, int height) {
    auto* label = new QLabel(Panel1);
    label->setObjectName(name);
    label->setGeometry(x, y, Panel1->width() - x - 8, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
  };
  ProductName = add_label("ProductName", 88, 16, 20);
  Version = add_label("Version", 88, 40, 20);
  Author = add_label("Author", 8, 80, 20);
  // The name is held in UTF-8 and handed to SetCaption in Windows-1250.
  SetCaption(Author, Utf8ToCp1250(kAuthorLine));
  Comments = add_label("Comments", 8, 104, 50);
  Comments->setWordWrap(true);

  OKButton = new QPushButton(this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(111, 180, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  FormCreate();
}

void TAboutbox::FormCreate() {
  SetWindowCaption(this, LocalText(36));
  SetCaption(ProductName, LocalText(1));
  SetCaption(Version, LocalText(37) + " " + kVersionNumber);
  SetCaption(OKButton, LocalText(7));
  ProgramIcon->setAccessibleName(ProductName->accessibleName());
}

void TAboutbox::showEvent(QShowEvent* event) {
  if (QScreen* shown_on = screen()) {
    QRect frame = frameGeometry();
    // The whole frame, title bar included, is centred in the screen's free area rather than the
    // client area alone.
    frame.moveCenter(shown_on->availableGeometry().center());
    move(frame.topLeft());
  }
  OKButton->setFocus();
  QDialog::showEvent(event);
}

void aboutsubmenuClick() { Aboutbox->exec(); }

}  // namespace kalvera

/*
 * Tests the About box: texts fixed in the language in force when it is built, accessible names for
 * a screen reader, a fixed geometry, the program icon's size and colour count, and the menu
 * command that shows the box modally. LanguageBase is shared, so each test that changes it sets it
 * back to Czech.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "shell/forms.h"
#include "shell/program_icon.h"
#include "base/resource_localizer.h"
#include "shell/about_box.h"
#include "support/modal_dialog.h"

namespace kalvera {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

struct AboutCase {
  // The language base: 1000, 2000 or 3000 in the cases below.
  std::int32_t base;
  const char* caption;
  const char* product;
  const char* version;
  const char* ok;
};

class AboutBoxTexts : public testing::TestWithParam<AboutCase> {
 protected:
  void TearDown() override { LanguageBase = kCzechLanguage; }
};

TEST_P(AboutBoxTexts, SetAtCreationInTheLanguageOfTheStart) {
  const AboutCase& c = GetParam();
  LanguageBase = c.base;
  TAboutbox box;
  EXPECT_EQ(box.windowTitle(), Utf(c.caption));
  EXPECT_EQ(box.ProductName->text(), Utf(c.product));
  EXPECT_EQ(box.Version->text(), Utf(c.version));
  EXPECT_EQ(box.OKButton->text(), Utf(c.ok));
  EXPECT_EQ(box.Author->text(), Utf("Vilém Kordas"));
  EXPECT_TRUE(box.Comments->text().isEmpty());

  // A later change of language does not reach a box that exists.
  LanguageBase = c.base == 2000 ? 1000 : 2000;
  EXPECT_EQ(box.windowTitle(), Utf(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxTexts,
                         testing::Values(AboutCase{1000, "O programu", "Překladač Kalvera Basicu", "verze 1.7", "&Ok"},
                                         AboutCase{2000, "About", "Kalvera Basic Interpreter", "version 1.7", "&OK"},
                                         AboutCase{3000, "O programe", "Prekladač Kalvera Basicu", "verzia 1.7",
                                                   "&Ok"}));

TEST(AboutBox, EveryControlIsNamedForAScreenReader) {
  // The box is built in English and the language is set back at once. The names must still be the
  // English ones.
  LanguageBase = kEnglishLanguage;
  TAboutbox box;
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(box.accessibleName(), Utf("About"));
  EXPECT_EQ(box.OKButton->accessibleName(), Utf("OK"));
  EXPECT_EQ(box.ProductName->accessibleName(), Utf("Kalvera Basic Interpreter"));
  EXPECT_EQ(box.Version->accessibleName(), Utf("version 1.7"));
  EXPECT_EQ(box.Author->accessibleName(), Utf("Vilém Kordas"));
  EXPECT_FALSE(box.ProgramIcon->accessibleName().isEmpty());
}

TEST(AboutBox, FixedLayoutWithTheIconStretchedIntoItsBox) {
  TAboutbox box;
  EXPECT_EQ(box.size(), QSize(298, 213));
  // Equal minimum and maximum sizes keep the box from being resized.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_EQ(box.Panel1->geometry(), QRect(8, 8, 281, 161));
  EXPECT_EQ(box.ProgramIcon->geometry(), QRect(8, 8, 65, 57));
  EXPECT_TRUE(box.ProgramIcon->hasScaledContents());
  EXPECT_EQ(box.ProductName->pos(), QPoint(88, 16));
  EXPECT_EQ(box.Version->pos(), QPoint(88, 40));
  EXPECT_EQ(box.Author->pos(), QPoint(8, 80));
  EXPECT_EQ(box.Comments->pos(), QPoint(8, 104));
  EXPECT_TRUE(box.Comments->wordWrap());
  EXPECT_EQ(box.OKButton->geometry(), QRect(111, 180, 75, 25));
  // A size hint wider than the label would cut its text off.
  for (QLabel* label : {box.ProductName, box.Version, box.Author})
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString() << " is cut off";
}

TEST(ProgramIcon, ThirtyTwoPixelsSquareInAtMostSixteenColours) {
  const QImage icon = ProgramIconPixmap().toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
  // At most 16 colours; at least 4 so that a blank or two-colour image fails.
  EXPECT_LE(colours.size(), 16);
  EXPECT_GE(colours.size(), 4) << "the icon is not a picture";
}

class AboutCommand : public testing::Test {
 protected:
  // aboutsubmenuClick shows whatever Aboutbox points to, so it is aimed at the fixture's box and
  // cleared afterwards.
  void SetUp() override { Aboutbox = &box_; }
  void TearDown() override { Aboutbox = nullptr; }
  TAboutbox box_;
};

TEST_F(AboutCommand, ShowsTheBoxModallyWithOkAsTheDefaultButton) {
  // Enter goes through the default button, Alt+O is the button's accelerator from "&Ok" or "&OK",
  // and Escape closes the dialog.
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
      {"Alt+O", [this] { QTest::keyClick(&box_, Qt::Key_O, Qt::AltModifier); }},
      {"Escape", [this] { QTest::keyClick(&box_, Qt::Key_Escape); }},
  };
  for (const auto& [keys, close] : closers) {
    SCOPED_TRACE(keys);
    // The checks run while aboutsubmenuClick has the box open; closing it lets the command return.
    WithModalDialog(&box_, aboutsubmenuClick, [&] {
      EXPECT_TRUE(box_.isModal());
      EXPECT_TRUE(box_.OKButton->isDefault());
      EXPECT_EQ(QApplication::focusWidget(), box_.OKButton);
      // The box is centred on the available area of its screen.
      EXPECT_EQ(box_.frameGeometry().center(), box_.screen()->availableGeometry().center());
      close();
    });
    EXPECT_FALSE(box_.isVisible());
  }
}

}  // namespace
}  // namespace kalvera

// The text size and colour commands, and how the windows show them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/display_look.h"
#include "base/display_settings.h"
#include "base/resource_localizer.h"
#include "platform/cp1250.h"
#include "platform/tts/recording_engines.h"
#include "review/review_dialog.h"
#include "review/review_memo.h"
#include "runtime/screen.h"
#include "runtime/screen_look.h"
#include "shell/about_box.h"
#include "shell/dialog_zoom.h"
#include "shell/display_commands.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "shell/print_memo.h"
#include "sound/sound_dialog.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog.h"
#include "support/recording_speech.h"
#include "support/stub_host.h"
#include "support/settings_sandbox.h"

namespace kalvera {
namespace {

struct CommandCase {
  void (*command)();
  int zoom;
  ColourScheme scheme;
  const char* said;
};

// Each command shows the change, stores it, says it, and first cuts off
// what was being said, as a key does.
TEST(DisplayCommands, EachChangeIsShownStoredSaidAndCutsSpeech) {
  LanguageBase = kCzechLanguage;
  test::RecordingSpeech speech;
  speech.Engines().chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  using S = ColourScheme;
  const CommandCase cases[] = {
      {ZoomInCommand, 125, S::kBlackOnWhite, "125 procent"},
      {ZoomInCommand, 150, S::kBlackOnWhite, "150 procent"},
      {ZoomInCommand, 200, S::kBlackOnWhite, "200 procent"},
      {ZoomInCommand, 250, S::kBlackOnWhite, "250 procent"},
      {ZoomInCommand, 300, S::kBlackOnWhite, "300 procent"},
      {ZoomInCommand, 400, S::kBlackOnWhite, "400 procent"},
      {ZoomInCommand, 400, S::kBlackOnWhite, "400 procent"},
      {ZoomOutCommand, 300, S::kBlackOnWhite, "300 procent"},
      {NextSchemeCommand, 300, S::kWhiteOnBlack, "bílá na černé"},
      {NextSchemeCommand, 300, S::kYellowOnBlack, "žlutá na černé"},
      {NormalSizeCommand, 100, S::kYellowOnBlack, "100 procent"},
      {ZoomOutCommand, 100, S::kYellowOnBlack, "100 procent"},
      {NextSchemeCommand, 100, S::kBlackOnYellow, "černá na žluté"},
      {NextSchemeCommand, 100, S::kBlackOnWhite, "černá na bílé"},
  };
  SpeakNoWait("Something long that is being said");
  for (const CommandCase& c : cases) {
    QCoreApplication::processEvents();  // the voice reports that it speaks
    const int stops = speech.Stops();
    c.command();
    const DisplayLook look{c.zoom, c.scheme};
    EXPECT_EQ(Display.Look(), look) << c.said;
    EXPECT_EQ(ReadStoredDisplayLook(), (StoredDisplayLook{c.zoom, c.scheme})) << c.said;
    ASSERT_FALSE(speech.Spoken().empty());
    EXPECT_EQ(speech.Spoken().back(), c.said);
    EXPECT_EQ(speech.Stops(), stops + 1) << c.said << ": what was said before goes on";
  }
}

struct RestartCase {
  void (*command)();
  const char* name;
  DisplayLook look;
};

// Under a dark desktop with large text, one change keeps the rest of the look
// on the screen: the next start shows that look again, whatever the desktop
// says by then.
TEST(DisplayRestart, AChangeKeepsTheRestOfTheDesktopsLook) {
  test::RecordingSpeech speech;
  using S = ColourScheme;
  const RestartCase cases[] = {
      {NextSchemeCommand, "next scheme", {200, S::kYellowOnBlack}},
      {NormalSizeCommand, "normal size", {100, S::kWhiteOnBlack}},
      {ZoomInCommand, "zoom in", {250, S::kWhiteOnBlack}},
      {ZoomOutCommand, "zoom out", {150, S::kWhiteOnBlack}},
  };
  for (const RestartCase& c : cases) {
    test::WriteSettingsFile("[voice]\nvoiceallowed=1\n");
    {
      test::ScopedDesktop dark_large(DesktopPreferences{2.0, true, true});
      ReadDisplaySettings();
      ASSERT_EQ(Display.Look(), (DisplayLook{200, S::kWhiteOnBlack}));
      c.command();
      ASSERT_EQ(Display.Look(), c.look) << c.name;
    }
    test::ScopedDesktop plain(DesktopPreferences{1.0, false, false});
    Display.Reset();
    ReadDisplaySettings();
    EXPECT_EQ(Display.Look(), c.look) << c.name << ", after the restart";
  }
}

QAction* ViewItem(const TForm1& form, const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }

struct ViewItemCase {
  const char* name;
  const char* czech;
  const char* english;
  const char* keys;
};

// The view menu in the language of the start; its keys are the same in every one.
TEST(MainWindowView, MenuItemsAndTheirKeys) {
  const ViewItemCase cases[] = {
      {"zoominitem", "Z&většit písmo", "Zoom &in", "Ctrl++; Ctrl+="},
      {"zoomoutitem", "Z&menšit písmo", "Zoom &out", "Ctrl+-"},
      {"normalsizeitem", "&Normální velikost", "&Normal size", "Ctrl+0"},
      {"nextschemeitem", "Další &barevné schéma", "Next &colour scheme", "Ctrl+K"},
      {"fullscreenitem", "&Celá obrazovka", "&Full screen", "F11"},
  };
  for (const int base : {1000, 2000}) {
    test::WriteSettingsFile("[environment]\nlanguage=" + std::to_string(base) + "\n");
    TForm1 form;
    for (const ViewItemCase& c : cases) {
      QAction* item = ViewItem(form, c.name);
      ASSERT_NE(item, nullptr) << c.name;
      EXPECT_EQ(item->text(), QString::fromUtf8(base == 1000 ? c.czech : c.english));
      EXPECT_EQ(QKeySequence::listToString(item->shortcuts()), QString::fromLatin1(c.keys));
    }
  }
  LanguageBase = kCzechLanguage;
}

// The grid of 80 x 24 in the memo at every step: the zoom's size where the
// window has room, smaller where it has not; the scheme's colours.
TEST(MainWindowView, TheScreenFollowsTheLook) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  PrintMemo& memo = *form.printmemo;
  const ViewChrome chrome = ChromeOf(memo);
  int previous = 0;
  for (const int step : kZoomSteps) {
    Display.SetZoom(step);
    QTest::qWait(20);
    const int pixel_size = memo.font().pixelSize();
    EXPECT_LE(pixel_size, ScreenPixelSize(step)) << step;
    EXPECT_GE(pixel_size, previous) << step;
    const QSize grid = GridViewSize(memo.font(), chrome);
    EXPECT_LE(grid.width(), memo.width()) << step;
    EXPECT_LE(grid.height(), memo.height()) << step;
    previous = pixel_size;
  }
  EXPECT_EQ(form.findChild<QAction*>("fullscreenitem")->isChecked(), false);
  Display.SetZoom(kNormalZoom);
  QTest::qWait(20);
  EXPECT_EQ(memo.font().pixelSize(), ScreenPixelSize(kNormalZoom)) << "the normal size fits any screen";
  for (const ColourScheme scheme : kColourSchemes) {
    Display.SetScheme(scheme);
    EXPECT_EQ(memo.palette().color(QPalette::Base), ToQColor(ColoursOf(scheme).background));
    EXPECT_EQ(memo.palette().color(QPalette::Text), ToQColor(ColoursOf(scheme).text));
  }
}

struct CaretCase {
  const char* text;
  int separator;
  int row;
  int column;
};

// The caret stands where the next PRINT writes, so a magnifier that follows
// it shows the line being written.
TEST(MainWindowView, TheCaretStandsWhereTheNextPrintWrites) {
  TForm1 form;
  test::RecordingSpeech speech;
  scrcursor.setrow(3);
  scrcursor.setcol(0);
  const std::string full_row(80, 'x');
  const CaretCase cases[] = {
      {"abc", 1, 3, 3}, {"de", 0, 4, 0}, {"tab", 2, 4, 8}, {full_row.c_str(), 1, 5, 8},  // 72 on row 4, 8 on row 5
  };
  for (const CaretCase& c : cases) {
    PRINT(c.text, static_cast<std::uint8_t>(c.separator));
    const QTextCursor caret = form.printmemo->textCursor();
    EXPECT_EQ(caret.blockNumber(), c.row) << c.text;
    EXPECT_EQ(caret.positionInBlock(), c.column) << c.text;
  }
}

// Full screen (F11) shows the largest grid that fits the screen, whatever the
// step; leaving it gives the step's size back.
TEST(MainWindowView, FullScreenFitsTheLargestGridAndLeavingItGivesTheStepBack) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  PrintMemo& memo = *form.printmemo;
  QAction* full_screen = form.findChild<QAction*>("fullscreenitem");
  ASSERT_NE(full_screen, nullptr);
  const int normal = memo.font().pixelSize();
  full_screen->trigger();
  QTest::qWait(50);
  ASSERT_TRUE(form.isFullScreen());
  EXPECT_TRUE(full_screen->isChecked());
  const ViewChrome chrome = ChromeOf(memo);
  const QSize grid = GridViewSize(memo.font(), chrome);
  EXPECT_GT(memo.font().pixelSize(), normal);
  EXPECT_LE(grid.width(), memo.width());
  EXPECT_LE(grid.height(), memo.height());
  // One pixel more would no longer fit.
  const QSize larger = GridViewSize(ScreenFontAt(memo.font().pixelSize() + 1), chrome);
  EXPECT_TRUE(larger.width() > memo.width() || larger.height() > memo.height());
  full_screen->trigger();
  QTest::qWait(50);
  EXPECT_FALSE(form.isFullScreen());
  EXPECT_FALSE(full_screen->isChecked());
  EXPECT_EQ(memo.font().pixelSize(), normal);
}

// The dialogs grow with the zoom from their designed size, however often they
// are shown; a dialog placed by hand has its controls placed anew.
TEST(DialogZoom, FontsAndPlacesScaleFromTheDesign) {
  TAboutbox box;
  const QRect ok = box.OKButton->geometry();
  const qreal point_size = box.font().pointSizeF();
  const QSize size = box.size();
  for (const int step : {200, 150, 100}) {
    DialogZoom::Scale(&box, step);
    const double factor = step / 100.0;
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), point_size * factor) << step;
    EXPECT_EQ(box.OKButton->geometry().width(), static_cast<int>(std::lround(ok.width() * factor))) << step;
    EXPECT_EQ(box.OKButton->geometry().top(), static_cast<int>(std::lround(ok.top() * factor))) << step;
    EXPECT_EQ(box.width(), static_cast<int>(std::lround(size.width() * factor))) << step;
  }
}

// Every dialog of the main window grows with the zoom when shown, keeps room
// for all its controls, and comes back to its designed size.
TEST(DialogZoom, EveryDialogOfTheMainWindowFollowsTheZoomWhenShown) {
  TForm1 form;  // it watches its dialogs
  TForm3 language(&form);
  TForm4 voice(&form);
  TForm5 sounds(&form);
  TAboutbox about(&form);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&language, &voice, &sounds, &about}) {
    const std::string name = dialog->objectName().toStdString();
    struct Shown {
      QSize size;
      qreal point_size = 0;
      bool room_for_controls = false;
    };
    const auto show = [dialog] {
      dialog->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      QTest::qWait(20);
      const QSize least = dialog->layout() != nullptr ? dialog->minimumSizeHint() : QSize();
      const Shown shown{dialog->size(), dialog->findChild<QPushButton*>()->font().pointSizeF(),
                        dialog->size().expandedTo(least) == dialog->size()};
      dialog->hide();
      return shown;
    };
    const Shown designed = show();
    Display.SetZoom(200);
    const Shown zoomed = show();
    EXPECT_TRUE(zoomed.room_for_controls) << name;
    EXPECT_GE(zoomed.size.width(), designed.size.width()) << name;  // a narrow dialog keeps its least width
    EXPECT_GT(zoomed.size.height(), designed.size.height()) << name;
    // Twice the font, unless twice the dialog would not fit on the screen.
    const double factor = zoomed.point_size / designed.point_size;
    const QSize room = dialog->screen()->availableGeometry().size();
    if (designed.size.width() * 2 <= room.width() * 0.9 && designed.size.height() * 2 <= room.height() * 0.9) {
      EXPECT_DOUBLE_EQ(factor, 2) << name;
    } else {
      EXPECT_GT(factor, 1.5) << name;
      EXPECT_LE(factor, 2) << name;
    }
    EXPECT_LE(zoomed.size.width(), room.width()) << name;
    EXPECT_LE(zoomed.size.height(), room.height()) << name;
    Display.SetZoom(kNormalZoom);
    const Shown again = show();
    EXPECT_EQ(again.size, designed.size) << name;
    EXPECT_EQ(again.point_size, designed.point_size) << name;
  }
}

// The review shows the screen in the same font and colours; the caret's line
// stands out in the colours swapped.
TEST(ReviewLook, SameFontAndColoursAndTheCaretsLineHighlighted) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TForm6 review;
  ReviewMemo& view = *review.virtualscrmemo;
  // Larger than the screen: the grid as large as the screen holds.
  Display.SetLook({400, ColourScheme::kYellowOnBlack});
  review.ApplyDisplayLook();
  const ViewChrome chrome = ChromeOf(view);
  const QSize grid = GridViewSize(view.font(), chrome);
  EXPECT_LE(grid.width(), view.width());
  EXPECT_LE(grid.height(), view.height());
  EXPECT_TRUE(review.screen()->availableGeometry().size().expandedTo(review.size()) ==
              review.screen()->availableGeometry().size())
      << "the review is larger than the screen";
  Display.SetZoom(kNormalZoom);
  review.ApplyDisplayLook();
  EXPECT_EQ(view.font().family(), form.printmemo->font().family());
  EXPECT_EQ(view.font().pixelSize(), form.printmemo->font().pixelSize());
  EXPECT_EQ(view.palette().color(QPalette::Base), QColor(0, 0, 0));
  EXPECT_EQ(view.palette().color(QPalette::Text), QColor(255, 255, 0));
  std::string screen;
  for (int row = 0; row < 24; ++row) screen += "row " + std::to_string(row) + "\r\n";
  view.SetScreenText(screen);
  for (const int line : {0, 3, 23}) {
    view.SetCaretPosition(static_cast<int>(ReviewText(screen).LineStart(line)));
    const QList<QTextEdit::ExtraSelection> marked = view.extraSelections();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked[0].cursor.blockNumber(), line);
    EXPECT_EQ(marked[0].format.background().color(), QColor(255, 255, 0));
    EXPECT_EQ(marked[0].format.foreground().color(), QColor(0, 0, 0));
  }
}

}  // namespace
}  // namespace kalvera

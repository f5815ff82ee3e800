// The voice dialog as the user meets it: shown modally by the Voice command,
// driven with keys, heard through the recording speech setup.
#include "speech/voice_dialog.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "shell/forms.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "speech/speech_output.h"
#include "speech/speech_test_support.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"
#include "support/recording_speech.h"

namespace kalvera {
namespace {

using Calls = std::vector<std::string>;

// Owns a real main window and voice dialog and points the global Form1 and Form4 at them for the
// test's life, so code using those globals reaches these objects. The destructor clears the
// globals before the members are destroyed.
class VoiceDialog : public testing::Test {
 protected:
  VoiceDialog() {
    LanguageBase = kCzechLanguage;
    Form1 = &main_window;
    Form4 = &dialog;
  }
  ~VoiceDialog() override {
    Form1 = nullptr;
    Form4 = nullptr;
  }
  // Runs the Voice command; the player acts once the opening announcement is made.
  void RunVoiceCommandWith(std::function<void(TForm4&)> player) {
    // With a zero timeout the timer fires only once VoicesubmenuClick has entered the dialog's
    // modal loop, so the player runs inside it. The two waits make sure the opening announcement
    // is done and the dialog is active before any key is sent.
    QTimer::singleShot(0, &dialog, [this, player] {
      EXPECT_TRUE(QTest::qWaitFor([] { return VoiceDialogAnnounced; }, 5000));
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      player(dialog);
      // A player is expected to close the dialog. If it does not, rejecting it lets
      // VoicesubmenuClick return, so the test fails instead of hanging.
      if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        dialog.reject();
      }
    });
    VoicesubmenuClick();
  }
  bool Called(const std::string& call) const {
    return std::find(speech.Calls().begin(), speech.Calls().end(), call) != speech.Calls().end();
  }

  TForm1 main_window;
  test::RecordingSpeech speech;
  // Declared after main_window, so its parent exists when it is built and still exists when it is
  // destroyed.
  TForm4 dialog{&main_window};
  test::RecordedMessages messages;
};

TEST_F(VoiceDialog, EveryControlHasItsCaptionAndAnAccessibleName) {
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nastavení hlasu"));
  EXPECT_EQ(dialog.voicestatic->text(), QString::fromUtf8("&Hlasy"));
  EXPECT_EQ(dialog.vyberhlasbitbtn->text(), QString::fromUtf8("Zvolit hl&as"));
  EXPECT_EQ(dialog.closebitbtn->text(), QString::fromUtf8("Za&vřít"));
  // Because this button is the default, Return in the list chooses the highlighted voice, as the
  // Down-then-Enter test relies on.
  EXPECT_TRUE(dialog.vyberhlasbitbtn->isDefault());
  const std::pair<QWidget*, const char*> names[] = {
      {dialog.voicelist, "Hlasy"},     {dialog.pitchtb, "Výška"},          {dialog.speedtb, "Rychlost"},
      {dialog.volumetb, "Hlasitost"},  {dialog.vyberhlasbitbtn, "Zvolit hlas"}, {dialog.closebitbtn, "Zavřít"}};
  for (const auto& [control, name] : names) EXPECT_EQ(control->accessibleName(), QString::fromUtf8(name));
  EXPECT_EQ(dialog.voicelist->count(), 3);
  EXPECT_EQ(dialog.voicelist->currentRow(), 0);
  EXPECT_TRUE(dialog.speedtb->isEnabled()) << "a voice is selected";
  EXPECT_EQ(dialog.speedtb->minimum(), 80);
  EXPECT_EQ(dialog.speedtb->maximum(), 450);
  EXPECT_EQ(dialog.speedtb->value(), 175);
}

TEST_F(VoiceDialog, EscapeSpeaksTheMainWindowCaptionAndStoresNothing) {
  RunVoiceCommandWith([](TForm4& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
  EXPECT_EQ(speech.Spoken().front(), "Nastavení hlasu");
  EXPECT_EQ(speech.Spoken().at(1), "&Hlasy Czech");
  // Escape ends the dialog by speaking the main window's title and leaves no voice stored.
  EXPECT_EQ(speech.Spoken().back(), main_window.windowTitle().toStdString());
  EXPECT_FALSE(ReadStoredVoice().has_value());
}

TEST_F(VoiceDialog, DownThenEnterStoresTheHighlightedVoiceAndSaysSo) {
  RunVoiceCommandWith([](TForm4& shown) {
    QTest::keyClick(shown.voicelist, Qt::Key_Down);
    QTest::keyClick(shown.voicelist, Qt::Key_Return);
  });
  const Calls spoken = speech.Spoken();
  // Down highlights Slovak, and its name is spoken. Return then presses the default button, which
  // stores Slovak with the untouched default speed of 175.
  EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Slovak"), spoken.end()) << "the newly highlighted name";
  EXPECT_EQ(spoken.back(), "Hlas vybrán.");
  const auto stored = ReadStoredVoice();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->person, "Slovak");
  EXPECT_EQ(stored->speed, 175);
  EXPECT_TRUE(Called("Select sk"));
}

TEST_F(VoiceDialog, TheRightArrowOnTheSpeedTrackBarSendsTheTagAndSpeaksTheValue) {
  // This is set before the dialog opens, so the slider starts at 170. One Right step gives 171,
  // which is sent as the speed tag before the value is spoken.
  SpeedSetting.SetPosition(170);
  RunVoiceCommandWith([this](TForm4& shown) {
    shown.speedtb->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.speedtb->hasFocus(); }));
    // Clearing the log here leaves only the calls made by the key.
    speech.Clear();
    QTest::keyClick(shown.speedtb, Qt::Key_Right);
    EXPECT_EQ(speech.Calls(), (Calls{"AudioReset", "Inject \\Spd=171\\", "TextData 171"}));
    QTest::keyClick(&shown, Qt::Key_Escape);
  });
}

// The focus coming back with the window (after another window or a message
// box) is no new entry into the control: nothing is said again. Moving to it
// with Tab is.
TEST_F(VoiceDialog, TheFocusComingBackWithTheWindowSaysNothingAgain) {
  RunVoiceCommandWith([this](TForm4& shown) {
    speech.Clear();
    // A focus-in caused by the window becoming active is ignored, while a Tab focus-in speaks the
    // caption and voice.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(shown.voicelist, &back);
    EXPECT_TRUE(speech.Calls().empty());
    QFocusEvent tabbed(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(shown.voicelist, &tabbed);
    EXPECT_EQ(speech.Spoken(), (Calls{"&Hlasy Czech"}));
    QTest::keyClick(&shown, Qt::Key_Escape);
  });
}

TEST_F(VoiceDialog, TheVoiceCommandWithSpeechOffShowsItsMessageOnly) {
  VoiceAllowed = false;
  // No timer is set, because the dialog never opens and the call returns at once.
  VoicesubmenuClick();
  EXPECT_EQ(messages.shown, Calls{"Používání hlasu není povoleno. Povolit jej můžete v menu Nastavení/Zvuky."});
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace kalvera

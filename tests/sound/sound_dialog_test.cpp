/*
 * Tests the sound settings dialog, TForm5, both as a bare widget and as opened by the Sounds
 * command. Caption and layout tests build the dialog directly and check its captions per language,
 * screen reader names, track bar range and tab order. The SoundDialog fixture instead points the
 * global Form5 at its own dialog and runs soundssubmenuClick modally through Sounds. Each act
 * callback must end with Ok, Cancel or a closing key so the modal run returns. Effects are then
 * checked in the shared globals, the main menu, recorded sounds and messages, and in the settings
 * file that Stored reads.
 */
#include "sound/sound_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/entry_guard.h"
#include "platform/message_pump.h"
#include "platform/profile/ini_file.h"
#include "runtime/sound_statements.h"
#include "shell/forms.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"
#include "speech/voice_models.h"
#include "support/modal_dialog.h"
#include "support/recorded_messages.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/settings_sandbox.h"

namespace kalvera {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// The four values that the dialog's OK writes, as the settings file holds them
// ("-" for a key it lacks).
struct StoredSounds {
  std::string voice_allowed;
  std::string machine_sounds;
  std::string volume;
  std::string braille_keys;
  bool operator==(const StoredSounds&) const = default;
};

// gtest calls this to print a StoredSounds when an equality check fails, so a mismatch shows all
// four keys by name.
void PrintTo(const StoredSounds& s, std::ostream* out) {
  *out << "voiceallowed=" << s.voice_allowed << " kalverasounds=" << s.machine_sounds << " sndvolume=" << s.volume
       << " braillekeys=" << s.braille_keys;
}

// Reads the file fresh each time, so it sees exactly what the dialog's OK wrote; "-" marks a key
// that was never written.
StoredSounds Stored() {
  const IniFile file(SettingsFileName());
  return {file.ReadString("voice", "voiceallowed", "-"), file.ReadString("sounds", "kalverasounds", "-"),
          file.ReadString("sounds", "sndvolume", "-"), file.ReadString("keyboard", "braillekeys", "-")};
}

// One language's expected captions, with '&' marking each accelerator; base is the LanguageBase
// value that selects them, as the instantiation below pairs them.
struct CaptionCase {
  std::int32_t base;
  const char* title;
  const char* voice;
  const char* sounds;
  const char* volume;
  const char* ok;
  const char* cancel;
};

class SoundDialogCaptions : public testing::TestWithParam<CaptionCase> {
 protected:
  // Restores the language even when an expectation fails midway, so later tests are not run in
  // another language.
  void TearDown() override { LanguageBase = kCzechLanguage; }
};

TEST_P(SoundDialogCaptions, CaptionedAtCreationAndNamedForAScreenReader) {
  const CaptionCase& c = GetParam();
  LanguageBase = c.base;
  // The dialog is built under c.base and the language is switched back at once, so the checks
  // prove the captions are fixed at construction and not read again later.
  TForm5 dialog;
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(dialog.windowTitle(), Utf(c.title));
  EXPECT_EQ(dialog.voicecheckbox->text(), Utf(c.voice));
  EXPECT_EQ(dialog.kalverasoundschk->text(), Utf(c.sounds));
  EXPECT_EQ(dialog.sndvolstatic->text(), Utf(c.volume));
  EXPECT_EQ(dialog.okbitbtn->text(), Utf(c.ok));
  EXPECT_EQ(dialog.cancelbitbtn->text(), Utf(c.cancel));

  EXPECT_EQ(dialog.accessibleName(), Utf(c.title));
  // Accessible names are the captions without the accelerator marker, e.g. "Povolit &hlas" becomes
  // "Povolit hlas".
  EXPECT_EQ(dialog.voicecheckbox->accessibleName(), Utf(c.voice).remove('&'));
  EXPECT_EQ(dialog.kalverasoundschk->accessibleName(), Utf(c.sounds).remove('&'));
  // The track bar has no caption of its own: its label names it.
  EXPECT_EQ(dialog.sndvolstatic->buddy(), dialog.sndvoltrackbar);
  EXPECT_EQ(dialog.sndvoltrackbar->accessibleName(), Utf(c.volume).remove('&'));
  EXPECT_EQ(dialog.okbitbtn->accessibleName(), Utf(c.ok).remove('&'));
  EXPECT_EQ(dialog.cancelbitbtn->accessibleName(), Utf(c.cancel));
}

// Czech, English and Slovak caption sets, keyed by 1000, 2000 and 3000.
INSTANTIATE_TEST_SUITE_P(Languages, SoundDialogCaptions,
                         testing::Values(CaptionCase{1000, "Nastavení zvuků", "Povolit &hlas", "Zvuky &Kalvery",
                                                     "H&lasitost zvuků", "&Ok", "Zrušit"},
                                         CaptionCase{2000, "Sounds settings", "Use the &voice", "&Kalvera sounds",
                                                     "Sound vo&lume", "&OK", "Cancel"},
                                         CaptionCase{3000, "Nastavenie zvukov", "Povoliť &hlas", "Zvuky &Kalvery",
                                                     "H&lasitosť zvukov", "&Ok", "Zrušiť"}));

TEST(SoundDialogLayout, TrackBarOfAHundredStepsAndTheTabOrder) {
  TForm5 dialog;
  EXPECT_EQ(dialog.sndvoltrackbar->orientation(), Qt::Horizontal);
  EXPECT_EQ(dialog.sndvoltrackbar->minimum(), 0);
  EXPECT_EQ(dialog.sndvoltrackbar->maximum(), 100);
  EXPECT_EQ(dialog.sndvoltrackbar->singleStep(), 1);
  // A page step of 2 means PageDown moves the volume by 200 centibels, as
  // WorksFromTheKeyboardAlone traces.
  EXPECT_EQ(dialog.sndvoltrackbar->pageStep(), 2);
  EXPECT_TRUE(dialog.okbitbtn->isDefault());

  const QWidget* order[] = {dialog.voicecheckbox, dialog.kalverasoundschk, dialog.sndvoltrackbar, dialog.okbitbtn,
                            dialog.cancelbitbtn};
  // Walks the focus chain from each widget, skipping widgets that never take focus such as the
  // volume label, and expects the next focusable one to be the next widget in order.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget* next = order[i]->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, order[i + 1]) << "after " << order[i]->objectName().toStdString();
  }
}

class SoundDialog : public testing::Test {
 protected:
  void SetUp() override {
    LanguageBase = kCzechLanguage;
    ResetSharedState();
    MainMenu.Reset();
    // Form5 is the global the Sounds command acts on; pointing it at dialog_ lets the tests
    // inspect the very dialog the command shows.
    dialog_ = std::make_unique<TForm5>();
    Form5 = dialog_.get();
  }
  void TearDown() override {
    // Cleared before dialog_ is destroyed with the fixture, so the global never points at a
    // deleted dialog.
    Form5 = nullptr;
    ResetSharedState();
    MainMenu.Reset();
  }
  // Opens the Sounds command and runs act inside it.
  void Sounds(const std::function<void()>& act) { WithModalDialog(dialog_.get(), soundssubmenuClick, act); }
  // Clicking either button closes the modal dialog, which lets the Sounds call return.
  void Ok() { dialog_->okbitbtn->click(); }
  void Cancel() { dialog_->cancelbitbtn->click(); }

  std::unique_ptr<TForm5> dialog_;
  // Collects the message boxes and errors raised while a command runs, for the tests that expect a
  // warning or a failure.
  RecordedMessages recorded_;
};

TEST_F(SoundDialog, OpensOnTheStateInForceWithTheFocusOnTheSpeechSwitch) {
  struct Case {
    bool voice;
    bool sounds;
    std::int32_t volume;
    int position;
    std::int32_t volume_while_open;
  };
  // Track bar position p stands for (p - 100) * 100 centibels: 75 is -2500, 0 is -10000. A stored
  // -2550 opens at 74, so SoundVolume reads -2600 while the dialog is open.
  const Case cases[] = {
      {true, true, -2550, 74, -2600},  // a stored volume becomes a multiple of a hundred
      {false, true, 0, 100, 0},
      {true, false, -10000, 0, -10000},
      {false, false, -2500, 75, -2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    VoiceAllowed = c.voice;
    MachineSounds = c.sounds;
    SoundVolume = c.volume;
    Sounds([&] {
      EXPECT_EQ(dialog_->voicecheckbox->isChecked(), c.voice);
      EXPECT_EQ(dialog_->kalverasoundschk->isChecked(), c.sounds);
      EXPECT_EQ(dialog_->sndvoltrackbar->value(), c.position);
      EXPECT_EQ(dialog_->sndvoltrackbar->isEnabled(), c.sounds);
      // Opening the dialog already writes the rounded volume back to SoundVolume.
      EXPECT_EQ(SoundVolume, c.volume_while_open);
      EXPECT_EQ(QApplication::focusWidget(), dialog_->voicecheckbox);
      Cancel();
    });
  }
}

TEST_F(SoundDialog, TheVolumeChangesLiveAndCancelPutsItBack) {
  SoundVolume = -2550;
  Sounds([&] {
    // Each move of the track bar sets SoundVolume at once: 40 gives -6000 and 41 gives -5900.
    dialog_->sndvoltrackbar->setValue(40);
    EXPECT_EQ(SoundVolume, -6000);
    dialog_->sndvoltrackbar->setValue(41);
    EXPECT_EQ(SoundVolume, -5900);
    Cancel();
  });
  // Cancel restores the volume as it stood after opening, -2600, and not the stored -2550.
  EXPECT_EQ(SoundVolume, -2600);  // as the opening left it
  // An empty settings file shows that Cancel writes nothing.
  EXPECT_EQ(test::ReadSettingsFile(), "");

  BrailleKeys = true;
  Sounds([&] {
    dialog_->sndvoltrackbar->setValue(90);
    Ok();
  });
  // Position 90 gives -1000. The stored braille key "1" shows that OK also writes BrailleKeys,
  // which this dialog never shows.
  EXPECT_EQ(SoundVolume, -1000);
  EXPECT_EQ(Stored(), (StoredSounds{"0", "1", "-1000", "1"}));
}

TEST_F(SoundDialog, EveryStepPlaysTheTestToneAtTheNewVolumeOnceTheDialogIsActive) {
  RecordingSoundLayer& sounds = test::RecordedSounds();
  SoundVolume = -2550;
  Sounds([&] {
    // Opening sets the track bar to 74 without a tone, so only changes made while the dialog is
    // active play one.
    EXPECT_TRUE(sounds.Transcript().empty()) << "the opening moved the track bar without a tone";
    QTest::keyClick(dialog_->sndvoltrackbar, Qt::Key_Right);
    dialog_->sndvoltrackbar->setValue(40);
    // Right moves 74 to 75, giving -2500; setValue(40) gives -6000. Each tone is played and then
    // stopped.
    EXPECT_EQ(sounds.Transcript(), (std::vector<std::string>{"play snd11 looped 64000 Hz -2500 cB", "stop snd11",
                                                             "play snd11 looped 64000 Hz -6000 cB", "stop snd11"}));
    Cancel();
  });

  // With the machine sounds off the tone is not heard either.
  MachineSounds = false;
  sounds.Clear();
  Sounds([&] {
    // With machine sounds off the volume still follows the track bar, -4000 at position 60, but no
    // tone is recorded.
    dialog_->sndvoltrackbar->setValue(60);
    EXPECT_EQ(SoundVolume, -4000);
    Cancel();
  });
  EXPECT_TRUE(sounds.Transcript().empty());
}

TEST_F(SoundDialog, TheSwitchesTakeEffectOnlyOnOk) {
  VoiceAllowed = true;
  MachineSounds = true;
  MainMenu.SetEnabled(MenuItem::Voicesubmenu, true);
  Sounds([&] {
    dialog_->kalverasoundschk->click();
    // The track bar follows the sounds checkbox at once, while the globals wait for OK.
    EXPECT_FALSE(dialog_->sndvoltrackbar->isEnabled());  // at once
    EXPECT_TRUE(MachineSounds);
    dialog_->voicecheckbox->click();
    EXPECT_TRUE(VoiceAllowed);
    Cancel();
  });
  EXPECT_TRUE(MachineSounds);
  EXPECT_TRUE(VoiceAllowed);
  EXPECT_EQ(test::ReadSettingsFile(), "");

  Sounds([&] {
    // Cancel reverted the checkbox too, so a reopened dialog shows the sounds as still on.
    EXPECT_TRUE(dialog_->sndvoltrackbar->isEnabled());  // the Cancel undid the unticking
    dialog_->kalverasoundschk->click();
    dialog_->voicecheckbox->click();
    Ok();
  });
  EXPECT_FALSE(MachineSounds);
  EXPECT_FALSE(VoiceAllowed);
  EXPECT_FALSE(MainMenu.Enabled(MenuItem::Voicesubmenu));
  // Both switches are off after OK, and the voice item in the menu is disabled with the speech.
  EXPECT_EQ(Stored(), (StoredSounds{"0", "0", "0", "0"}));

  Sounds([&] {
    EXPECT_FALSE(dialog_->sndvoltrackbar->isEnabled());
    dialog_->kalverasoundschk->click();
    EXPECT_TRUE(dialog_->sndvoltrackbar->isEnabled());
    Ok();
  });
  EXPECT_TRUE(MachineSounds);
  EXPECT_EQ(Stored(), (StoredSounds{"0", "1", "0", "0"}));
}

TEST_F(SoundDialog, SpeechStaysOffWithoutVoicesAndTheRestIsStillStored) {
  test::RecordingSpeech speech;
  // No voice is available, so InitSpeech sets up no voice enumerator and turning speech on must
  // fail.
  speech.Engines().chosen_voice_available = false;
  InitSpeech();
  ASSERT_FALSE(HasVoiceEnumerator());
  VoiceAllowed = false;
  SoundVolume = -3000;
  Sounds([&] {
    dialog_->voicecheckbox->click();
    dialog_->kalverasoundschk->click();
    Ok();
  });
  // Only the voice is refused, with a message; the sounds switch and the volume are still stored
  // below.
  EXPECT_EQ(recorded_.messages, std::vector<std::string>{"Nelze povolit hlas. Žádné hlasy nejsou k dispozici."});
  EXPECT_FALSE(VoiceAllowed);
  EXPECT_FALSE(dialog_->voicecheckbox->isChecked());
  EXPECT_FALSE(MainMenu.Enabled(MenuItem::Voicesubmenu));
  EXPECT_FALSE(MachineSounds);
  EXPECT_EQ(Stored(), (StoredSounds{"0", "0", "-3000", "0"}));
}

TEST_F(SoundDialog, TurningSpeechOnListsTheVoicesAndStoresTheDefaultOne) {
  test::RecordingSpeech speech;
  speech.Engines().modes = {{"cs", "Czech"}, {"jk", "Jakub"}, {"sk", "Slovak"}};
  // The file names Czech as the stored person, yet OK below writes the highlighted voice Jakub
  // instead.
  test::WriteSettingsFile("[Voice]\nperson=Czech\npitch=3\n");
  VoiceAllowed = false;
  Sounds([&] {
    dialog_->voicecheckbox->click();
    Ok();
  });
  EXPECT_TRUE(recorded_.messages.empty());
  EXPECT_TRUE(VoiceAllowed);
  EXPECT_TRUE(MainMenu.Enabled(MenuItem::Voicesubmenu));
  // The voices were already listed during setup; after OK each appears exactly once, so none was
  // listed twice.
  ASSERT_EQ(VoiceList.Count(), 3);  // each voice once, though the setup had listed them before
  for (int i = 0; i < 3; ++i) EXPECT_EQ(VoiceList.Name(i), speech.Engines().modes[i].mode_name);
  EXPECT_EQ(VoiceList.HighlightedName(), "Jakub");
  const auto stored = ReadStoredVoice();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->person, "Jakub");
  EXPECT_EQ(stored->pitch, PitchSetting.Position());
  EXPECT_EQ(stored->speed, SpeedSetting.Position());
  EXPECT_EQ(stored->volume, VolumeSetting.Position());
  EXPECT_EQ(Stored(), (StoredSounds{"1", "1", "0", "0"}));

  // With speech on already, OK leaves the chosen voice alone.
  VoiceList.SetHighlighted(2);
  // The voice saved here is Slovak; with speech already on, the OK below must leave it unchanged.
  SaveVoiceSettings();
  Sounds([&] { Ok(); });
  EXPECT_EQ(ReadStoredVoice()->person, "Slovak");
  EXPECT_TRUE(VoiceAllowed);
}

TEST_F(SoundDialog, AFailingVoiceSelectionAbandonsTheCommandBeforeAnythingIsTaken) {
  test::RecordingSpeech speech;
  speech.Engines().select_fails = true;
  VoiceAllowed = false;
  SoundVolume = -4000;
  // The menu runs the command guarded, as here.
  WithModalDialog(
      dialog_.get(), [] { Guarded(soundssubmenuClick); },
      [&] {
        dialog_->voicecheckbox->click();
        dialog_->kalverasoundschk->click();
        Ok();
      });
  EXPECT_EQ(recorded_.errors, std::vector<std::string>{"Select failed"});
  EXPECT_FALSE(VoiceAllowed);
  EXPECT_TRUE(MachineSounds);
  // All four keys still read "-", so the failure stopped the command before any value was written,
  // and MachineSounds stayed on although its box was unticked.
  EXPECT_EQ(Stored(), (StoredSounds{"-", "-", "-", "-"}));
}

TEST_F(SoundDialog, TheVoiceItemFollowsSpeechUnderEitherEngine) {
  test::RecordingSpeech speech;
  struct Case {
    bool sapi5;
    bool speech_before;
  };
  // Each engine is tried with speech going from on to off and from off to on; after OK the voice
  // item is enabled exactly when speech is on.
  const Case cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sapi5 ? "system voice, " : "chosen voice, ") +
                 (c.speech_before ? "speech turned off" : "speech turned on"));
    UseSapi5 = c.sapi5;
    MainMenu.SetChecked(MenuItem::usesapi5submenu, c.sapi5);
    VoiceAllowed = c.speech_before;
    MainMenu.SetEnabled(MenuItem::Voicesubmenu, c.speech_before && !c.sapi5);
    Sounds([&] {
      dialog_->voicecheckbox->click();
      Ok();
    });
    EXPECT_EQ(VoiceAllowed, !c.speech_before);
    EXPECT_EQ(MainMenu.Enabled(MenuItem::Voicesubmenu), !c.speech_before);
  }
}

// The test tone's SOUND ends at once and runs no events of its own, so that
// the keys below reach the dialog one after the other.
class ToneWithoutWait final : public MessagePump {
 public:
  // Installs itself as the message pump and keeps the previous pump, which the destructor puts
  // back, so the swap lasts only for the test's scope.
  ToneWithoutWait() : previous_(InstallPump(this)) {}
  ~ToneWithoutWait() override { InstallPump(previous_); }
  void ProcessPending() override {}
  // A wait runs the timer handler at once instead of waiting, so the test tone's SOUND returns
  // without processing other events.
  void WaitForEvent() override { TimerTimer(); }

 private:
  MessagePump* previous_;
};

TEST_F(SoundDialog, WorksFromTheKeyboardAlone) {
  SoundVolume = -5000;
  VoiceAllowed = true;
  const ToneWithoutWait tone;
  Sounds([&] {
    // The Alt accelerators move focus as the captions mark them: K goes to the sounds box, and L
    // goes through the label to its buddy, the track bar.
    QTest::keyClick(dialog_.get(), Qt::Key_K, Qt::AltModifier);  // Zvuky &Kalvery
    EXPECT_EQ(QApplication::focusWidget(), dialog_->kalverasoundschk);
    QTest::keyClick(dialog_.get(), Qt::Key_L, Qt::AltModifier);  // H&lasitost zvuků, the track bar's label
    ASSERT_EQ(QApplication::focusWidget(), dialog_->sndvoltrackbar);
    QTest::keyClick(dialog_->sndvoltrackbar, Qt::Key_Right);
    // Starting from -5000, position 50: Right gives 51 (-4900), PageDown gives 49 (-5100), and End
    // gives 100 (0).
    EXPECT_EQ(SoundVolume, -4900);
    QTest::keyClick(dialog_->sndvoltrackbar, Qt::Key_PageDown);
    EXPECT_EQ(SoundVolume, -5100);
    QTest::keyClick(dialog_->sndvoltrackbar, Qt::Key_End);
    EXPECT_EQ(SoundVolume, 0);
    QTest::keyClick(dialog_.get(), Qt::Key_H, Qt::AltModifier);  // Povolit &hlas
    EXPECT_EQ(QApplication::focusWidget(), dialog_->voicecheckbox);
    QTest::keyClick(dialog_->voicecheckbox, Qt::Key_Space);
    EXPECT_FALSE(dialog_->voicecheckbox->isChecked());
    // Return on the checkbox presses OK, the default button, which accepts the dialog with the
    // voice unticked.
    QTest::keyClick(dialog_->voicecheckbox, Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_FALSE(VoiceAllowed);
  EXPECT_EQ(SoundVolume, 0);

  Sounds([&] {
    QTest::keyClick(dialog_->voicecheckbox, Qt::Key_Space);
    // Space ticks the voice again, but Escape rejects the dialog, so VoiceAllowed stays false.
    QTest::keyClick(dialog_->voicecheckbox, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_FALSE(VoiceAllowed);
}

}  // namespace
}  // namespace kalvera

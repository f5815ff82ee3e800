/*
 * Tests the voice dialog's handlers by calling them directly, with no window shown, and compares
 * what a RecordingSpeech logged with expected lists. Spoken holds only the spoken texts, while
 * Calls also logs resets, selections and tag injections, with spoken text prefixed by TextData.
 * The fixture sets Czech as the language base and installs a hook that reports the dialog as
 * active from the active flag, so a test chooses whether focus entries reset audio first.
 * RunVoiceCommand takes the modal part as a lambda returning whether OK was pressed; the tests
 * then read the stored voice back.
 */
#include <gtest/gtest.h>

#include "support/recording_speech.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"
#include "base/settings.h"
#include "speech/speech_test_support.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_session.h"

namespace kalvera {
namespace {

using test::RecordingSpeech;
using Calls = std::vector<std::string>;

class VoiceDialogLogic : public testing::Test {
 protected:
  void SetUp() override {
    LanguageBase = kCzechLanguage;
    speech = std::make_unique<RecordingSpeech>();
    // The hook reads active at each call, so a test may change the flag midway, as FocusEntered
    // does.
    SetVoiceDialogActiveTest([this] { return active; });
  }
  void TearDown() override { speech.reset(); }
  bool active = true;
  test::RecordedMessages messages;
  std::unique_ptr<RecordingSpeech> speech;
};

TEST_F(VoiceDialogLogic, OpeningSpeaksTheTitleAndTheVoiceThenTheListEntrySaysNothingMore) {
  voicelistEnter();  // the focus enters the list as the dialog opens
  VoiceDialogFormActivate();
  EXPECT_EQ(speech->Spoken(), (Calls{"Nastavení hlasu", "&Hlasy Czech"}));
  EXPECT_TRUE(VoiceDialogAnnounced);
  speech->Clear();
  voicelistEnter();  // tabbing back into the list later
  // A later entry into the list resets audio and repeats the caption and voice, but not the dialog
  // title.
  EXPECT_EQ(speech->Calls(), (Calls{"AudioReset", "TextData &Hlasy Czech"}));
  VoiceDialogFormClose();
  // Closing clears the announcement flag that the opening set.
  EXPECT_FALSE(VoiceDialogAnnounced);
}

TEST_F(VoiceDialogLogic, MovingInTheListSpeaksTheNameWithoutSelectingIt) {
  VoiceList.SetHighlighted(1);
  voicelistClick();
  EXPECT_EQ(speech->Calls(), (Calls{"AudioReset", "TextData Slovak"}));
  // Highlighting alone issues no Select call; only SelectSapi4Voice makes the sk selection appear.
  SelectSapi4Voice();  // only now, as OK does
  EXPECT_NE(std::find(speech->Calls().begin(), speech->Calls().end(), "Select sk"), speech->Calls().end());
}

struct EnterCase {
  const char* name;
  void (*handler)();
  const char* spoken;
};

class FocusEntered : public VoiceDialogLogic, public testing::WithParamInterface<EnterCase> {};

TEST_P(FocusEntered, ResetsWhileActiveAndSpeaksTheCaption) {
  GetParam().handler();
  // While active, each entry starts with AudioReset; once active is false, only the TextData call
  // remains.
  EXPECT_EQ(speech->Calls(), (Calls{"AudioReset", std::string("TextData ") + GetParam().spoken}));
  active = false;
  speech->Clear();
  GetParam().handler();
  EXPECT_EQ(speech->Calls(), (Calls{std::string("TextData ") + GetParam().spoken}));
}

// CaseName names each case by its name member, so those names must be distinct and valid in a test
// name.
INSTANTIATE_TEST_SUITE_P(Controls, FocusEntered,
                         testing::Values(EnterCase{"pitch", pitchtbEnter, "&Výška 50"},
                                         EnterCase{"speed", speedtbEnter, "&Rychlost 175"},
                                         EnterCase{"volume", volumetbEnter, "Hla&sitost 255"},
                                         EnterCase{"choose", vyberhlasbitbtnEnter, "Zvolit hl&as"},
                                         EnterCase{"close", closebitbtnEnter, "Za&vřít"}),
                         test::CaseName());

TEST_F(VoiceDialogLogic, TheVoiceCommandWithSpeechOffOnlySaysSo) {
  VoiceAllowed = false;
  bool shown = false;
  // shown becomes true only if the lambda runs, so this proves the modal part never ran while
  // VoiceAllowed is false.
  RunVoiceCommand([&shown] { return shown = true; }, "kalvera");
  EXPECT_FALSE(shown);
  EXPECT_EQ(messages.shown,
            Calls{"Používání hlasu není povoleno. Povolit jej můžete v menu Nastavení/Zvuky."});
}

TEST_F(VoiceDialogLogic, OkStoresTheHighlightedVoiceAndSaysSo) {
  active = false;
  RunVoiceCommand(
      [] {
        VoiceList.SetHighlighted(2);
        voicelistClick();
        SpeedSetting.SetPosition(200);
        return true;
      },
      "kalvera");
  // Row 2 is English, and the speed comes from the slider set inside the modal part.
  const auto stored = ReadStoredVoice();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->person, "English");
  EXPECT_EQ(stored->speed, 200);
  EXPECT_EQ(speech->Spoken().back(), "Hlas vybrán.");
  EXPECT_NE(std::find(speech->Calls().begin(), speech->Calls().end(), "Select en"), speech->Calls().end());
}

TEST_F(VoiceDialogLogic, CancelSpeaksTheMainWindowCaptionAndStoresNothingNew) {
  active = false;
  VoiceReady = false;  // as after switching the system voice off: PrepareVoice stores the default voice
  // This first cancelled run stores only what PrepareVoice stores, the default Czech voice. The
  // second run moves the speed and cancels, and the stored speed must stay as before.
  RunVoiceCommand([] { return false; }, "kalvera - x");
  const auto before = ReadStoredVoice();
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(before->person, "Czech");
  RunVoiceCommand(
      [] {
        SpeedSetting.SetPosition(300);
        return false;
      },
      "kalvera - x");
  EXPECT_EQ(ReadStoredVoice()->speed, before->speed);
  // On cancel, the caption passed as the second argument is spoken last.
  EXPECT_EQ(speech->Spoken().back(), "kalvera - x");
}

}  // namespace
}  // namespace kalvera

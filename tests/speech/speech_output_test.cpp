/*
 * Tests the speech output layer against RecordingSpeech, which records each engine call as a
 * string such as "TextData …", "Speak …", "AudioReset" or "Inject …". The globals UseSapi5,
 * VoiceReady and VoiceAllowed choose which engine speaks and whether it may, and Sapi4Speaking and
 * Sapi5Speaking report ongoing speech. The cases cover speaking with and without a wait, the
 * limits and stops that end a wait, filling and preselecting the voice list, attribute ranges and
 * the tags sent when a setting changes, stored voices, the system-voice switch and its service
 * connection, and speaking a single character with a cue for capitals. A CountingPump and a QTimer
 * observe how the waits pump events.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>

#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "review/screen_review.h"
#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "speech/key_names.h"
#include "speech/speech_output.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"
#include "base/settings.h"
#include "speech/speech_test_support.h"
#include "speech/chosen_voice_session.h"
#include "speech/system_voice_switch.h"
#include "speech/system_voice_session.h"
#include "speech/speech_session.h"

namespace kalvera {
namespace {

using test::Cp;
using test::RecordingSpeech;
using Calls = std::vector<std::string>;

// Czech is set as the interface language, so expected messages such as the one for a missing
// stored voice are in Czech.
class SpeechOutput : public testing::Test {
 protected:
  void SetUp() override { LanguageBase = kCzechLanguage; }
  RecordingSpeech speech;
  test::RecordedMessages messages;
};

// One engine configuration and the calls expected from each speaking function.
struct EngineCase {
  const char* name;
  bool use_sapi5;
  bool voice_allowed;
  Calls speak_and_wait_calls;  // after SpeakAndWait("Ahoj")
  Calls speak_no_wait_calls;   // after SpeakNoWait("Ahoj")
};

class SpeakingUnderEachEngine : public SpeechOutput, public testing::WithParamInterface<EngineCase> {};

// The chosen voice speaks only while VoiceAllowed is set, but the system voice speaks either way.
// An empty text makes no call, and after SpeakAndWait neither engine is still speaking.
TEST_P(SpeakingUnderEachEngine, EmptyTextsAndVoiceAllowed) {
  const EngineCase& c = GetParam();
  UseSapi5 = c.use_sapi5;
  VoiceReady = true;
  VoiceAllowed = c.voice_allowed;
  SpeakAndWait("");
  EXPECT_EQ(speech.Calls(), Calls{}) << "an empty text makes no engine call";
  SpeakAndWait("Ahoj");
  EXPECT_EQ(speech.Calls(), c.speak_and_wait_calls);
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_FALSE(Sapi4Speaking);
  speech.Clear();
  SpeakNoWait("Ahoj");
  EXPECT_EQ(speech.Calls(), c.speak_no_wait_calls);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, SpeakingUnderEachEngine,
    testing::Values(EngineCase{"chosen", false, true, {"TextData Ahoj"}, {"TextData Ahoj"}},
                    EngineCase{"chosen_voice_off", false, false, {}, {}},
                    EngineCase{"system", true, true, {"Speak Ahoj 1"}, {"Speak Ahoj 1"}},
                    EngineCase{"system_voice_off_still_speaks", true, false, {"Speak Ahoj 1"}, {"Speak Ahoj 1"}}),
    test::CaseName());

// Unlike SpeakAndWait with an empty text, SpeakNoWait hands the empty text to the system voice as
// a Speak call.
TEST_F(SpeechOutput, TheSystemVoiceIsHandedEvenAnEmptyTextWithoutWaiting) {
  UseSapi5 = true;
  SpeakNoWait("");
  EXPECT_EQ(speech.Calls(), Calls{"Speak  1"});
  EXPECT_FALSE(Sapi5Speaking);
}

// When the chosen voice never reports a start, the wait handles pending events once and never
// blocks for more, so it cannot hang on a start that will not come.
TEST_F(SpeechOutput, AChosenVoiceWaitEndsAfterOnePumpWhenNoStartCameIn) {
  speech.Engines().chosen_voice_end = RecordedSpeechEnd::kNeverStarts;
  test::CountingPump pump;
  SpeakAndWait("Ahoj");
  EXPECT_EQ(pump.pending_passes, 1);
  EXPECT_EQ(pump.blocking_passes, 0);
  EXPECT_EQ(speech.Spoken(), Calls{"Ahoj"});
}

// A chosen voice that never reports the end of its audio: the wait gives up
// after 5 s and 0.2 s for each character it waits for, counting the text that
// SpeakNoWait queued just before (the review's caption), so that is not cut
// short. The limit is checked from below; a net far above it ends a wait that
// would hang.
struct LimitCase {
  // The case name, used in the test's name.
  const char* name;
  const char* queued;  // by SpeakNoWait, UTF-8
  const char* text;    // by SpeakAndWait
  int limit_ms;
};

class ChosenVoiceWaitLimit : public SpeechOutput, public testing::WithParamInterface<LimitCase> {};

// The net is a single-shot timer set 3 s past the expected limit. If it fires, it marks the wait
// as hung and calls StopSpeech to end the wait. For example, "Ahoj" gives 5000 + 4 * 200 = 5800
// ms, so the net fires at 8800 ms.
TEST_P(ChosenVoiceWaitLimit, EndsAWaitWhoseEndNeverComes) {
  const LimitCase& c = GetParam();
  speech.Engines().chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  bool hung = false;
  QTimer net;
  net.setSingleShot(true);
  QObject::connect(&net, &QTimer::timeout, [&hung] {
    hung = true;
    StopSpeech();
  });
  net.start(c.limit_ms + 3000);
  const auto start = std::chrono::steady_clock::now();
  // An empty queued text skips the SpeakNoWait, so only the waited text counts.
  if (*c.queued != '\0') SpeakNoWait(Cp(c.queued));
  SpeakAndWait(Cp(c.text));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(hung) << "the wait did not end by itself";
  // The 20 ms allowance absorbs timer granularity. The wait must not end noticeably before its
  // limit.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), c.limit_ms - 20);
  EXPECT_FALSE(Sapi4Speaking);
  EXPECT_EQ(speech.Calls().back(), "AudioReset") << "the speech that never ended is dropped";
}

// With the 16-character caption queued first, the limit counts 16 + 4 = 20 characters: 5000 + 20 *
// 200 = 9000 ms.
INSTANTIATE_TEST_SUITE_P(Texts, ChosenVoiceWaitLimit,
                         testing::Values(LimitCase{"the_text_alone", "", "Ahoj", 5000 + 4 * 200},
                                         LimitCase{"the_caption_queued_before", "Náhled obrazovky", "Ahoj",
                                                   5000 + (16 + 4) * 200}),
                         test::CaseName());

struct StopCase {
  const char* name;
  bool use_sapi5;
  Calls calls;  // the wait is ended by a StopSpeech from inside it
};

class StoppingInsideTheWait : public SpeechOutput, public testing::WithParamInterface<StopCase> {};

// before_wait runs before each blocking pass, and the first one stops the speech. A second
// blocking pass would mean the wait kept running after the stop.
TEST_P(StoppingInsideTheWait, EndsTheWaitWithoutSpinning) {
  UseSapi5 = GetParam().use_sapi5;
  VoiceReady = true;
  speech.Engines().chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  speech.Engines().system_voice_end = RecordedSpeechEnd::kUntilStopped;
  test::CountingPump pump;
  pump.before_wait = [&pump] {
    if (pump.blocking_passes == 1) StopSpeech();  // a key-down during the speech
  };
  SpeakAndWait(Cp("Dlouhá věta"));
  EXPECT_EQ(speech.Calls(), GetParam().calls);
  EXPECT_EQ(pump.blocking_passes, 1) << "the wait blocks between events, it does not spin";
  EXPECT_FALSE(Sapi4Speaking);
  EXPECT_FALSE(Sapi5Speaking);
}

// Stopping the chosen voice resets its audio, while the system voice is stopped by a second Speak
// call with an empty text.
INSTANTIATE_TEST_SUITE_P(Engines, StoppingInsideTheWait,
                         testing::Values(StopCase{"chosen", false, {"TextData Dlouhá věta", "AudioReset"}},
                                         StopCase{"system", true, {"Speak Dlouhá věta 1", "Speak  2"}}),
                         test::CaseName());

struct StopSpeechCase {
  const char* name;
  bool use_sapi5;
  bool voice_ready;
  bool speaking;
  Calls calls;
};

class StopSpeechCalls : public SpeechOutput, public testing::WithParamInterface<StopSpeechCase> {};

// The chosen voice gets an AudioReset only when it is ready and speaking, but the system voice
// gets its purge call even when silent.
TEST_P(StopSpeechCalls, OnlyWhatTheEngineNeeds) {
  const StopSpeechCase& c = GetParam();
  UseSapi5 = c.use_sapi5;
  VoiceReady = c.voice_ready;
  Sapi4Speaking = c.speaking;
  StopSpeech();
  EXPECT_EQ(speech.Calls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    States, StopSpeechCalls,
    testing::Values(StopSpeechCase{"chosen_speaking", false, true, true, {"AudioReset"}},
                    StopSpeechCase{"chosen_silent", false, true, false, {}},
                    StopSpeechCase{"chosen_not_ready", false, false, true, {}},
                    StopSpeechCase{"system_always_purges", true, true, false, {"Speak  2"}}),
    test::CaseName());

struct PreselectCase {
  const char* name;
  std::vector<VoiceMode> modes;
  int highlighted;
};

class Preselection : public testing::TestWithParam<PreselectCase> {};

// Filling twice must give each mode once, so a refill replaces the list. Only a mode named exactly
// "Jakub", in that letter case and with nothing added, is highlighted; otherwise the first mode
// is, and an empty list highlights -1.
TEST_P(Preselection, JakubExactlyElseTheFirst) {
  RecordingSpeech speech;
  speech.Engines().modes = GetParam().modes;
  FillVoiceList();
  FillVoiceList();  // twice: each mode once all the same
  ASSERT_EQ(VoiceList.Count(), static_cast<int>(GetParam().modes.size()));
  for (int i = 0; i < VoiceList.Count(); ++i) EXPECT_EQ(VoiceList.Name(i), GetParam().modes[i].mode_name);
  EXPECT_EQ(VoiceList.Highlighted(), GetParam().highlighted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Preselection,
    testing::Values(PreselectCase{"jakub_second", {{"a", "Czech"}, {"b", "Jakub"}}, 1},
                    PreselectCase{"other_case", {{"a", "Czech"}, {"b", "jakub"}, {"c", "JAKUB"}}, 0},
                    PreselectCase{"longer_name", {{"a", "Czech"}, {"b", "Jakub2"}}, 0},
                    PreselectCase{"none", {}, -1}),
    test::CaseName());

// The click takes the highlighted item. Selecting then unregisters first and selects the third
// mode's identifier, "en", and marks the voice as ready.
TEST_F(SpeechOutput, TheHighlightedModeIsTheOneSelected) {
  speech.Engines().modes = {{"cs", "Czech"}, {"sk", "Slovak"}, {"en", "English"}};
  FillVoiceList();
  VoiceList.SetHighlighted(2);
  voicelistClick();
  speech.Clear();
  SelectSapi4Voice();
  EXPECT_EQ(speech.Calls().at(0), "UnRegister 1");
  EXPECT_EQ(speech.Calls().at(1), "Select en");
  EXPECT_TRUE(VoiceReady);
}

// A speed the engine does not support still gets a 0..10 range, position 0, and stays enabled. The
// engine's 32-bit volume is shown by bits 8 to 15, so 0xFFFFFFFF shows as 255 out of 0..255.
TEST(SpeechSelection, AnUnsupportedSpeedKeepsItsRangeAndTheVolumeTakesBits8To15) {
  RecordingSpeech speech;
  speech.Engines().speed.supported = false;
  speech.Engines().volume = {true, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  speech.Engines().pitch = {true, 0, 100, 50};
  SpeedSetting.Reset();
  VolumeSetting.Reset();
  PitchSetting.Reset();
  SelectSapi4Voice();
  EXPECT_EQ(SpeedSetting.Minimum(), 0);
  EXPECT_EQ(SpeedSetting.Maximum(), 10);
  EXPECT_EQ(SpeedSetting.Position(), 0);
  EXPECT_TRUE(SpeedSetting.Enabled());
  EXPECT_EQ(VolumeSetting.Minimum(), 0);
  EXPECT_EQ(VolumeSetting.Maximum(), 255);
  EXPECT_EQ(VolumeSetting.Position(), 255);
  EXPECT_EQ(PitchSetting.Maximum(), 100);
  EXPECT_EQ(PitchSetting.Position(), 50);
  EXPECT_EQ(PitchSetting.TickStep(), 10);
  // The range was found by setting 0 and all ones, then the current value again.
  const Calls& calls = speech.Calls();
  // Takes the calls from the first VolumeGet on and compares the first seven, so calls made before
  // it do not matter.
  const Calls volume_calls(std::find(calls.begin(), calls.end(), "VolumeGet"), calls.end());
  EXPECT_EQ(Calls(volume_calls.begin(), volume_calls.begin() + 7),
            (Calls{"VolumeGet", "VolumeSet 4294967295", "VolumeSet 0", "VolumeGet", "VolumeSet 4294967295",
                   "VolumeGet", "VolumeSet 4294967295"}));
}

// A setting, the position moved from and to, and the tag and spoken text that the move must
// produce.
struct TagCase {
  const char* name;
  AttributeSetting* setting;
  int from;
  int to;
  const char* tag;
  const char* spoken;
};

class AttributeChangeStep : public SpeechOutput, public testing::WithParamInterface<TagCase> {};

// While the voice dialog is active, a change resets the audio, injects the tag and speaks the new
// position. The volume tag carries the position in bits 8 to 15, so 201 is sent as 201 * 256 =
// 51456.
TEST_P(AttributeChangeStep, ResetsSendsTheTagAndSpeaksThePositionWhileActive) {
  const TagCase& c = GetParam();
  speech.Engines().speed = {true, 80, 450, 175};
  speech.Engines().volume = {true, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  SelectSapi4Voice();
  c.setting->SetPosition(c.from);
  SetVoiceDialogActiveTest([] { return true; });
  speech.Clear();
  c.setting->SetPosition(c.to);
  EXPECT_EQ(speech.Calls(), (Calls{"AudioReset", std::string("Inject ") + c.tag, std::string("TextData ") + c.spoken}));
  // Hidden, the step still resets and sends, but says nothing.
  SetVoiceDialogActiveTest([] { return false; });
  speech.Clear();
  c.setting->SetPosition(c.from);
  // While the dialog is hidden, only the reset and one more call are made, and nothing is spoken.
  ASSERT_EQ(speech.Calls().size(), 2u);
  EXPECT_EQ(speech.Calls()[0], "AudioReset");
}

INSTANTIATE_TEST_SUITE_P(
    Tags, AttributeChangeStep,
    testing::Values(TagCase{"speed", &SpeedSetting, 170, 171, "\\Spd=171\\", "171"},
                    TagCase{"volume", &VolumeSetting, 200, 201, "\\Vol=51456\\", "201"},
                    TagCase{"pitch", &PitchSetting, 50, 49, "\\Pit=49\\", "49"}),
    test::CaseName());

// The missing voice's name is shown in the message, and the test support's ProcessEnded exception
// stands where the program would end.
TEST_F(SpeechOutput, AStoredVoiceThatIsNotInstalledIsSaidAndEndsTheProgram) {
  SaveStoredVoice({Cp("Žofie"), 0, 0, 255});
  EXPECT_THROW(LoadVoiceSettings(), test::ProcessEnded);
  EXPECT_EQ(messages.shown, Calls{"Nelze nalézt hlas uvedený v ini souboru: Žofie"});
}

// "SLOVAK" matches the mode named "Slovak" whatever its case, which selects "sk" and applies the
// stored positions. The volume is applied last, as 128 * 256 = 32768.
TEST_F(SpeechOutput, AStoredVoiceIsFoundWhateverItsLetterCase) {
  speech.Engines().modes = {{"cs", "Czech"}, {"sk", "Slovak"}};
  FillVoiceList();
  SaveStoredVoice({"SLOVAK", 40, 200, 128});
  speech.Clear();
  LoadVoiceSettings();
  EXPECT_EQ(VoiceList.Highlighted(), 1);
  EXPECT_NE(std::find(speech.Calls().begin(), speech.Calls().end(), "Select sk"), speech.Calls().end());
  EXPECT_EQ(PitchSetting.Position(), 40);
  EXPECT_EQ(SpeedSetting.Position(), 200);
  EXPECT_EQ(VolumeSetting.Position(), 128);
  EXPECT_EQ(speech.Calls().back(), "Inject \\Vol=32768\\");
}

// Each click flips UseSapi5 and the menu check mark. While the system voice is on, the Voice
// submenu is disabled.
TEST_F(SpeechOutput, TheSapi5SwitchTogglesTheEngineAndTheVoiceCommand) {
  MainMenu.Reset();
  usesapi5submenuClick();
  EXPECT_TRUE(UseSapi5);
  EXPECT_TRUE(VoiceReady);
  EXPECT_TRUE(MainMenu.Checked(MenuItem::usesapi5submenu));
  EXPECT_FALSE(MainMenu.Enabled(MenuItem::Voicesubmenu));
  usesapi5submenuClick();
  EXPECT_FALSE(UseSapi5);
  EXPECT_FALSE(VoiceReady) << "switching off clears VoiceReady even with a chosen voice selected";
  EXPECT_TRUE(MainMenu.Enabled(MenuItem::Voicesubmenu));
}

// The connection to the speech service is held only while the system voice
// speaks, so that a service nobody else uses can end.
TEST_F(SpeechOutput, TheSpeechServiceIsLetGoWhileTheChosenVoiceSpeaks) {
  // Creating the dialog connects once; a rest then lets the connection go while the chosen voice
  // is the one in use.
  MainMenu.Reset();
  VoiceDialogFormCreate();  // at start: the service is looked for
  ASSERT_EQ(speech.Engines().OpenSystemVoices(), 1);
  RestSystemVoiceWhileUnused();
  EXPECT_EQ(speech.Engines().OpenSystemVoices(), 0);

  usesapi5submenuClick();  // the system voice on: connected at once
  EXPECT_EQ(speech.Engines().OpenSystemVoices(), 1);
  RestSystemVoiceWhileUnused();
  EXPECT_EQ(speech.Engines().OpenSystemVoices(), 1) << "the system voice in use keeps its connection";
  speech.Clear();
  SpeakAndWait("Ahoj");
  EXPECT_EQ(speech.Spoken(), std::vector<std::string>{"Ahoj"});

  usesapi5submenuClick();  // off again
  EXPECT_EQ(speech.Engines().OpenSystemVoices(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

// The service is missing from InitSpeech on. Its message appears once, when the dialog is created;
// a rest, switching to the system voice and speaking neither show it again nor start any speech.
TEST_F(SpeechOutput, WithoutTheServiceItsMessageIsNotSaidAgainAfterARest) {
  MainMenu.Reset();
  speech.Engines().system_voice_available = false;
  ReleaseSpeech();
  InitSpeech();
  VoiceDialogFormCreate();
  ASSERT_EQ(messages.shown.size(), 1u);
  RestSystemVoiceWhileUnused();
  usesapi5submenuClick();
  SpeakAndWait("Ahoj");
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages.shown.size(), 1u);
}

// The voice list is filled even without the service, with the first voice highlighted. The word
// separators are carriage return, space and comma.
TEST(SpeechService, WithoutItTheMessageIsShownOnceAndTheVoiceListIsStillFilled) {
  LanguageBase = kCzechLanguage;
  test::RecordedMessages messages;
  RecordingSpeech speech;
  speech.Engines().system_voice_available = false;
  ReleaseSpeech();
  InitSpeech();
  VoiceList.Clear();
  VoiceDialogFormCreate();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("není dostupná"), std::string::npos);
  EXPECT_EQ(VoiceList.Count(), 3);
  EXPECT_EQ(VoiceList.Highlighted(), 0);
  EXPECT_EQ(WordSeparators, std::string("\r ,"));
  // The system voice then says nothing, and its waits still end.
  UseSapi5 = true;
  SpeakAndWait("Ahoj");
  StopSpeech();
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
}  // namespace kalvera

namespace kalvera {
namespace {

// A text of "0" stands for a single zero byte.
struct CharCase {
  const char* name;
  const char* text;  // UTF-8
  bool use_sapi5;
  bool voice_allowed;
  Calls calls;
  bool capital_cue = false;  // the short tone before the name
};

// Puts four names into the first slots. "b" is given an empty name to check that an empty name
// makes no call. All other slots stay empty.
class SpeakingACharacter : public SpeechOutput, public testing::WithParamInterface<CharCase> {
 protected:
  void SetUp() override {
    SpeechOutput::SetUp();
    EchoKeys = {};
    const std::pair<const char*, const char*> names[] = {{"A", "á"}, {"a", "malé á"}, {"Ž", "žet"}, {"b", ""}};
    std::size_t slot = 0;
    for (const auto& [key, key_name] : names)
      EchoKeys[slot++] = {static_cast<std::uint8_t>(test::Cp(key)[0]), test::Cp(key_name)};
  }
  void TearDown() override { EchoKeys = {}; }
};

// on_chord records the engine calls made up to the moment the cue plays. Finding only the chord in
// heard therefore shows that the cue came before any engine call.
TEST_P(SpeakingACharacter, SaysTheKeyNameOfTheFirstCharacter) {
  const CharCase& c = GetParam();
  UseSapi5 = c.use_sapi5;
  VoiceReady = true;
  VoiceAllowed = c.voice_allowed;
  MachineSounds = true;
  test::RecordedChords chords;
  Calls heard;  // the cue and the engine calls in the order they came
  chords.on_chord = [&](const std::string& chord) {
    heard = speech.Calls();
    heard.push_back(chord);
  };
  // Turns the "0" marker into a one-byte string holding byte 0. Other texts are converted to
  // Windows-1250.
  const std::string text = c.text[0] == '0' ? std::string(1, '\0') : test::Cp(c.text);
  SpeakChar(text);
  EXPECT_EQ(speech.Calls(), c.calls);
  const Calls cue_first = c.capital_cue ? Calls{"SOUND 2000 Hz 20 ms set 1"} : Calls{};
  EXPECT_EQ(heard, cue_first) << "the cue, before the name";
  speech.Clear();
  // With no engine ready, the second call must neither speak nor play another cue, so the chord
  // lines still hold only the first call's cue.
  VoiceReady = false;
  SpeakChar(text);
  EXPECT_EQ(speech.Calls(), Calls{}) << "nothing while no engine is ready";
  EXPECT_EQ(chords.Lines(), cue_first) << "no cue while no engine is ready";
}

// Only the first character is named, and the cue is played only for a single capital. The
// character is spoken even while VoiceAllowed is off.
INSTANTIATE_TEST_SUITE_P(
    Characters, SpeakingACharacter,
    testing::Values(CharCase{"code_0", "0", false, true, {}}, CharCase{"empty", "", false, true, {}},
                    CharCase{"capital", "A", false, true, {"TextData á"}, true},
                    CharCase{"small", "a", false, true, {"TextData malé á"}},
                    CharCase{"only_the_first_counts", "Ab", false, true, {"TextData á"}},
                    CharCase{"two_capitals_no_cue", "AB", false, true, {"TextData á"}},
                    CharCase{"accented_capital", "Ž", false, true, {"TextData žet"}, true},
                    CharCase{"accented_capital_system_voice", "Ž", true, true, {"Speak žet 9"}, true},
                    CharCase{"empty_name", "b", false, true, {}},
                    CharCase{"voice_off_still_speaks", "a", false, false, {"TextData malé á"}},
                    CharCase{"system_voice_reads_markup", "a", true, true, {"Speak malé á 9"}}),
    test::CaseName());

}  // namespace
}  // namespace kalvera

// The chosen voice's settings, stored as the program stores them, reach what
// the player hears: the real espeak-ng synthesis, rendered through the mixer
// that the sound output plays, and measured.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "base/shared_state.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/cp1250.h"
#include "platform/tts/speech_engines.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"
#include "support/audio_analysis.h"

namespace kalvera {
namespace {

constexpr double kRateHz = kMixRateHz;
constexpr std::size_t kBufferFrames = 1024;
constexpr double kVoicedDb = -45.0;
// A guard against a hang, not a timing check.
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

class ChosenVoiceSound : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallSpeechEngines(nullptr);  // the real engines
    ReleaseSpeech();
    UseSapi5 = false;
    VoiceAllowed = true;
    VoiceReady = false;
    InitSpeech();
    ASSERT_TRUE(HasVoiceEnumerator()) << "espeak-ng cannot list its voices";
    // The voice dialog's track bars send their values to the voice.
    PitchSetting.SetChangeStep(pitchtbChange);
    SpeedSetting.SetChangeStep(speedtbChange);
    VolumeSetting.SetChangeStep(volumetbChange);
    FillVoiceList();
    ASSERT_GE(VoiceList.Count(), 3);
  }
  void TearDown() override {
    ResetSpeechSession();
    QCoreApplication::processEvents();
    InstallSpeechEngines(previous_);
  }

  // The sentence said by the stored voice, as the mixer renders it.
  static std::vector<float> Say(const StoredVoice& voice) {
    SaveStoredVoice(voice);
    LoadVoiceSettings();                    // what Start does: the voice selected, its positions applied
    Render(std::chrono::milliseconds(50));  // what the selection's resets left behind plays out
    SpeakNoWait(Utf8ToCp1250("Dobrý den, jak se dnes máte?"));
    // A head start, so the mixer does not pull faster than the voice speaks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Render(kGiveUpAfter);
  }

  // Renders until the voice has started and stopped again, or until the time is up.
  static std::vector<float> Render(std::chrono::milliseconds at_most) {
    std::vector<float> rendered;
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + at_most;
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<float> buffer(kBufferFrames, 0.0f);
      MainMixer().Render(buffer.data(), buffer.size());
      rendered.insert(rendered.end(), buffer.begin(), buffer.end());
      QCoreApplication::processEvents();
      if (Sapi4Speaking) started = true;
      if (started && !Sapi4Speaking) break;
    }
    return rendered;
  }

  static double VoicedSeconds(const std::vector<float>& samples) {
    return static_cast<double>(VoicedPart(samples, kRateHz, kVoicedDb).size()) / kRateHz;
  }

  SpeechEngines* previous_ = nullptr;
};

TEST_F(ChosenVoiceSound, AHigherSpeedSaysTheSentenceInLessTime) {
  const std::vector<float> slow = Say({VoiceList.Name(0), 50, 120, 255});
  const std::vector<float> fast = Say({VoiceList.Name(0), 50, 360, 255});
  const double slow_s = VoicedSeconds(slow);
  const double fast_s = VoicedSeconds(fast);
  std::cout << "voiced: " << slow_s << " s at 120 wpm, " << fast_s << " s at 360 wpm\n";
  ASSERT_GT(slow_s, 0.5) << "the slow sentence was not heard";
  EXPECT_LT(fast_s, slow_s * 0.6) << "120 wpm: " << slow_s << " s, 360 wpm: " << fast_s << " s";
}

TEST_F(ChosenVoiceSound, AHigherPitchRaisesTheFundamental) {
  const double low_hz = MedianPitchHz(Say({VoiceList.Name(0), 10, 175, 255}), kRateHz, 60, 500);
  const double high_hz = MedianPitchHz(Say({VoiceList.Name(0), 90, 175, 255}), kRateHz, 60, 500);
  std::cout << "fundamental: " << low_hz << " Hz at pitch 10, " << high_hz << " Hz at pitch 90\n";
  ASSERT_GT(low_hz, 0.0) << "no voiced frame";
  EXPECT_GT(high_hz, low_hz * 1.2) << "pitch 10: " << low_hz << " Hz, pitch 90: " << high_hz << " Hz";
}

TEST_F(ChosenVoiceSound, ALowerVolumeLowersTheLevel) {
  const std::vector<float> loud = Say({VoiceList.Name(0), 50, 175, 255});
  const std::vector<float> quiet = Say({VoiceList.Name(0), 50, 175, 64});
  ASSERT_GT(VoicedSeconds(loud), 0.5) << "the sentence was not heard";
  std::cout << "energy: " << EnergyDb(loud) << " dB at volume 255, " << EnergyDb(quiet) << " dB at 64\n";
  // 64 of 255 is a quarter of the amplitude: 12 dB less.
  EXPECT_NEAR(EnergyDb(loud) - EnergyDb(quiet), 12.0, 1.0);
}

TEST_F(ChosenVoiceSound, AnotherVoiceGivesOtherAudio) {
  const std::vector<float> first = VoicedPart(Say({VoiceList.Name(0), 50, 175, 255}), kRateHz, kVoicedDb);
  const std::vector<float> other = VoicedPart(Say({VoiceList.Name(2), 50, 175, 255}), kRateHz, kVoicedDb);
  ASSERT_GT(first.size(), kRateHz / 2) << "the sentence was not heard";
  ASSERT_GT(other.size(), kRateHz / 2) << "the sentence was not heard in " << Cp1250ToUtf8(VoiceList.Name(2));
  // Sample by sample from the first voiced frame on: the difference is as
  // loud as the speech itself, where one voice twice would leave nothing.
  const std::size_t n = std::min(first.size(), other.size());
  double difference = 0.0;
  double speech = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    difference += (static_cast<double>(first[i]) - other[i]) * (static_cast<double>(first[i]) - other[i]);
    speech += static_cast<double>(first[i]) * first[i];
  }
  std::cout << "difference of " << Cp1250ToUtf8(VoiceList.Name(2)) << " from " << Cp1250ToUtf8(VoiceList.Name(0))
            << ": " << difference / speech << " of the speech's energy\n";
  EXPECT_GT(difference / speech, 0.5) << Cp1250ToUtf8(VoiceList.Name(0)) << " and " << Cp1250ToUtf8(VoiceList.Name(2));
}

}  // namespace
}  // namespace kalvera

// The chosen voice against the real espeak-ng, its stream pulled here buffer by
// buffer as the mixer would.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/cp1250.h"
#include "platform/tts/espeak_voice.h"
#include "platform/tts/speech_stream.h"

namespace kalvera {
namespace {

// Frames per buffer pulled by the test, the same count for each PullBuffer call.
constexpr std::size_t kBufferFrames = 256;
// A guard against a hang, not a timing check.
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

// Records AudioStart and AudioStop in the order they arrive.
struct RecordedSink final : ChosenVoiceSink {
  void AudioStart() override { events.push_back("start"); }
  void AudioStop() override { events.push_back("stop"); }
  std::vector<std::string> events;
};

float Peak(const std::vector<float>& buffer) {
  float peak = 0.0f;
  for (const float sample : buffer) peak = std::max(peak, std::fabs(sample));
  return peak;
}

class EspeakVoice : public testing::Test {
 protected:
  // Uses the first listed voice; the ASSERT stops the test when no voice is listed, and the sink
  // is registered before any text is sent.
  void SetUp() override {
    voices = std::make_unique<EspeakEnum>();
    VoiceMode mode;
    ASSERT_TRUE(voices->Next(mode));
    first_mode = mode;
    central = voices->Select(mode.mode_id, audio);
    central->Register(sink);
  }
  void TearDown() override {
    central.reset();
    QCoreApplication::processEvents();
  }
  // One buffer as the mixer pulls it, then the UI thread's messages.
  std::vector<float> PullBuffer() {
    // Zeroed, because MixInto adds into the buffer, so the result holds the speech samples alone.
    std::vector<float> buffer(kBufferFrames, 0.0f);
    audio.Stream()->MixInto(buffer.data(), buffer.size());
    QCoreApplication::processEvents();
    return buffer;
  }
  // True only when the last recorded event is a stop, not merely any stop.
  bool Stopped() const { return !sink->events.empty() && sink->events.back() == "stop"; }

  EspeakAudio audio{false};
  std::unique_ptr<EspeakEnum> voices;
  std::unique_ptr<ChosenVoiceCentral> central;
  std::shared_ptr<RecordedSink> sink = std::make_shared<RecordedSink>();
  VoiceMode first_mode;
};

TEST_F(EspeakVoice, CzechComesFirstAndOnlyVoicesThatSpeakAreListed) {
  EXPECT_EQ(first_mode.mode_name, "Czech");
  voices->Reset();
  VoiceMode mode;
  std::vector<std::string> names;
  while (voices->Next(mode)) names.push_back(mode.mode_name);
  // At least three names, so indexing names[1] and names[2] is in range.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[1], "Slovak");
  // rfind with position 0 matches only at the start, which makes this a starts-with check.
  EXPECT_EQ(names[2].rfind("English", 0), 0u) << names[2];
  for (const std::string& name : names) EXPECT_EQ(name.find("mbrola"), std::string::npos) << name;
}

TEST_F(EspeakVoice, AudioStartIsSeenByTheFirstPassAndAudioStopFollowsTheLastSample) {
  central->TextData(Utf8ToCp1250("Dobrý den"));
  // The start arrives after one event pass, before any buffer has been pulled.
  QCoreApplication::processEvents();
  EXPECT_EQ(sink->events, std::vector<std::string>{"start"});
  float loudest = 0.0f;
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  // Pulls until the stop is recorded or the deadline passes, keeping the loudest peak seen.
  while (!Stopped() && std::chrono::steady_clock::now() < deadline) {
    loudest = std::max(loudest, Peak(PullBuffer()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(sink->events, (std::vector<std::string>{"start", "stop"}));
  EXPECT_GT(loudest, 0.05f) << "the text was heard before its end was reported";
  // Nothing is left queued once the stop has been reported.
  EXPECT_EQ(audio.Stream()->QueuedFrames(), 0u);
}

TEST_F(EspeakVoice, AudioResetSilencesTheNextBufferAndReportsTheStop) {
  central->TextData(Utf8ToCp1250("Toto je dlouhá věta, kterou nikdo nedoposlouchá až do konce."));
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  // Waits until the speech is audible, so the reset cuts into text that is still playing.
  while (Peak(PullBuffer()) < 0.05f && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  central->AudioReset();
  for (int i = 0; i < 20; ++i) {  // silent from the next buffer on, while the synthesis is cut off
    EXPECT_EQ(Peak(PullBuffer()), 0.0f) << "buffer " << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(sink->events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(EspeakVoice, AttributesFollowTheMinimumAndMaximumConvention) {
  std::uint32_t speed = 0;
  // 0 and 0xFFFFFFFF are expected to clamp to the espeak minimum and maximum speed.
  central->SpeedSet(0);
  central->SpeedGet(speed);
  EXPECT_EQ(speed, kEspeakSpeedMinWpm);
  central->SpeedSet(0xFFFFFFFF);
  central->SpeedGet(speed);
  EXPECT_EQ(speed, kEspeakSpeedMaxWpm);
  std::uint16_t pitch = 1;
  central->PitchSet(0xFFFF);
  central->PitchGet(pitch);
  EXPECT_EQ(pitch, kEspeakPitchMax);
  std::uint32_t volume = 0;
  central->VolumeSet(0xFFFFFFFF);
  central->VolumeGet(volume);
  // The volume's high byte of the low 16 bits is compared: 255 at maximum.
  EXPECT_EQ((volume & 0xFFFF) >> 8, 255u);
  // Inline tags set the attributes directly: 51456 is 0xC900, so the high byte is 201.
  central->Inject("\\Spd=171\\");
  central->Inject("\\Vol=51456\\");
  central->SpeedGet(speed);
  central->VolumeGet(volume);
  EXPECT_EQ(speed, 171u);
  EXPECT_EQ((volume & 0xFFFF) >> 8, 201u);
}

TEST(EspeakVoiceOrder, CzechSlovakEnglishThenTheRestAndMbrolaOnlyWithItsData) {
  const std::vector<EspeakVoiceInfo> listed = {
      {"German", "gmw/de", "de"},       {"English (America)", "gmw/en-US", "en-us"}, {"czech-mbrola-2", "mb/mb-cz2", "cs"},
      {"Slovak", "zlw/sk", "sk"},       {"Czech", "zlw/cs", "cs"},                   {"czech-mbrola-1", "mb/mb-cz1", "cs"},
      {"English", "gmw/en", "en"},      {"Chinese", "sit/cmn", "cmn"},
  };
  // Only mb/mb-cz2 counts as having its data, so czech-mbrola-1 is dropped.
  const auto only_cz2_installed = [](const std::string& identifier) { return identifier == "mb/mb-cz2"; };
  std::vector<std::string> names;
  for (const EspeakVoiceInfo& voice : OrderedSpeakingVoices(listed, only_cz2_installed)) names.push_back(voice.name);
  // The installed mbrola Czech comes before Czech, then Slovak, then both English voices in listed
  // order, then German and Chinese as listed.
  EXPECT_EQ(names, (std::vector<std::string>{"czech-mbrola-2", "Czech", "Slovak", "English (America)", "English",
                                             "German", "Chinese"}));
}

}  // namespace
}  // namespace kalvera

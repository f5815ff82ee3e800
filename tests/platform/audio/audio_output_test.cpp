#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_output.h"
#include "support/audio_driver.h"
#include "support/built_wave_bank.h"

namespace kalvera {
namespace {

// Waits (up to a generous bound, never a figure under test) for a wave played
// once to be taken to its end by the output's own thread.
bool PulledToTheEnd(Mixer& mixer, std::size_t wave) {
  mixer.Play(wave);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.IsSounding(wave) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !mixer.IsSounding(wave);
}

TEST(AudioOutput, SdlOpensWithASmallBufferAndPullsTheMixer) {
  AudioDriver driver("dummy");
  Mixer mixer;
  mixer.SetWaves(BuiltWaveBank());
  std::string why_not;
  auto output = OpenSdlOutput(mixer, kOutputBufferFrames, &why_not);
  ASSERT_NE(output, nullptr) << why_not;
  EXPECT_TRUE(output->HasDevice());
  EXPECT_EQ(output->Name(), "SDL dummy");
  EXPECT_NEAR(output->BufferLatencyMs(), 1000.0 * kOutputBufferFrames / kMixRateHz, 1e-9);
  EXPECT_LE(output->BufferLatencyMs(), 12.0);
  EXPECT_TRUE(PulledToTheEnd(mixer, *mixer.Find("click16")));
}

TEST(AudioOutput, WithoutADeviceTheSilentOutputKeepsTheClock) {
  AudioDriver driver("none");
  Mixer mixer;
  mixer.SetWaves(BuiltWaveBank());
  std::string why_not;
  EXPECT_EQ(OpenSdlOutput(mixer, kOutputBufferFrames, &why_not), nullptr);
  EXPECT_FALSE(why_not.empty());
  auto output = OpenAudioOutput(mixer);
  ASSERT_NE(output, nullptr);
  EXPECT_FALSE(output->HasDevice());
  EXPECT_EQ(output->Name(), "silent");
  EXPECT_TRUE(PulledToTheEnd(mixer, *mixer.Find("click16")));
  output.reset();  // the thread stops and nothing pulls any more
  mixer.Play(*mixer.Find("click16"));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(mixer.IsSounding(*mixer.Find("click16")));
}

}  // namespace
}  // namespace kalvera

/*
 * Tests SpeechStream, a queue that MixInto adds into a caller's buffer. A marker runs only once
 * the samples before it have been consumed. Silence drops the queue and returns a generation
 * number, and appends tagged with an older generation are then ignored. HasQueued stays true until
 * the last marker has passed, and the SetOnAppend callback fires for each accepted append.
 */
#include "platform/tts/speech_stream.h"

#include <gtest/gtest.h>

namespace kalvera {
namespace {

// Zeroed, so the result equals the stream's own samples.
std::vector<float> Pull(SpeechStream& stream, std::size_t frames) {
  std::vector<float> out(frames, 0.0f);
  stream.MixInto(out.data(), out.size());
  return out;
}

TEST(SpeechStream, AddsItsSamplesAndRunsAMarkerRightAfterTheLastOne) {
  SpeechStream stream;
  int markers = 0;
  stream.Append({0.5f, 0.5f, 0.5f}, 0);
  stream.AppendMarker([&markers] { ++markers; }, 0);
  std::vector<float> out = {0.25f, 0.25f};
  stream.MixInto(out.data(), out.size());
  // 0.25 + 0.5 gives 0.75: samples are added, not copied.
  EXPECT_EQ(out, (std::vector<float>{0.75f, 0.75f}));
  EXPECT_EQ(markers, 0);
  // The last sample is followed by zeros, and the marker runs in this same pull.
  EXPECT_EQ(Pull(stream, 3), (std::vector<float>{0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(markers, 1);
}

TEST(SpeechStream, SilenceDropsWhatIsQueuedAndWhatAnOlderGenerationStillSends) {
  SpeechStream stream;
  int markers = 0;
  stream.Append(std::vector<float>(100, 0.5f), 0);
  // Appends tagged 0 are now from an older generation and are ignored.
  const std::uint64_t generation = stream.Silence();
  EXPECT_EQ(stream.QueuedFrames(), 0u);
  stream.Append(std::vector<float>(10, 0.5f), 0);  // the synthesis of before the silence
  stream.AppendMarker([&markers] { ++markers; }, 0);
  EXPECT_EQ(Pull(stream, 4), std::vector<float>(4, 0.0f));
  EXPECT_EQ(markers, 0);
  // Tagged with the generation Silence returned, so this append is accepted.
  stream.Append({0.5f}, generation);
  EXPECT_EQ(Pull(stream, 2), (std::vector<float>{0.5f, 0.0f}));
}

TEST(SpeechStream, HasQueuedUntilItsLastMarkerPassesAndEveryAppendIsTold) {
  SpeechStream stream;
  int appended = 0;
  stream.SetOnAppend([&appended] { ++appended; });
  EXPECT_FALSE(stream.HasQueued());
  stream.Append({0.5f, 0.5f}, 0);
  stream.AppendMarker([] {}, 0);
  // One count for Append and one for AppendMarker.
  EXPECT_EQ(appended, 2);
  EXPECT_TRUE(stream.HasQueued());
  Pull(stream, 1);
  EXPECT_TRUE(stream.HasQueued());  // a sample and the marker are still to come
  Pull(stream, 2);
  EXPECT_FALSE(stream.HasQueued());
  stream.Silence();
  stream.Append({0.5f}, 0);  // of an older generation: dropped, nobody woken
  EXPECT_EQ(appended, 2);
  EXPECT_FALSE(stream.HasQueued());
}

}  // namespace
}  // namespace kalvera

/*
 * Checks the conversion between a volume in hundredths of a decibel and a track bar position from
 * 0 to 100, and the conversion back.
 */
#include "sound/sound_settings.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvera {
namespace {

TEST(VolumeTrackPosition, HundredthsOfADecibelToAPositionTruncatedTowardZero) {
  // The expected values fit (volume + 10000) / 100, truncated toward zero and then held to 0..100:
  // -2550 gives 7450 / 100 = 74, -9901 gives 99 / 100 = 0, and -20000 gives -100, which is held at
  // 0.
  const std::pair<std::int32_t, int> cases[] = {
      {0, 100},
      {-10000, 0},
      {-2500, 75},
      {-2550, 74},
      {-2599, 74},
      {-9901, 0},
      {-10050, 0},  // -50 / 100 truncates to 0
      {-20000, 0},
      {500, 100},  // out of the track bar's range: held at its ends
      {std::numeric_limits<std::int32_t>::min(), 0},
      {std::numeric_limits<std::int32_t>::max(), 100},
  };
  for (const auto& [volume, position] : cases) EXPECT_EQ(VolumeTrackPosition(volume), position) << volume;
}

// A position p goes to (p - 100) * 100. So 74 gives -2600, and -2600 reads back as 7400 / 100 = 74
// with nothing lost to truncation; the loop checks this for every position.
TEST(TrackPositionVolume, EveryPositionIsAMultipleOfAHundredAndMapsBack) {
  EXPECT_EQ(TrackPositionVolume(0), -10000);
  EXPECT_EQ(TrackPositionVolume(74), -2600);
  EXPECT_EQ(TrackPositionVolume(100), 0);
  for (int position = kVolumeTrackMin; position <= kVolumeTrackMax; ++position)
    EXPECT_EQ(VolumeTrackPosition(TrackPositionVolume(position)), position);
}

}  // namespace
}  // namespace kalvera

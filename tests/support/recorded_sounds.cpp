#include "recorded_sounds.h"

#include <gtest/gtest.h>

#include "built_wave_bank.h"

namespace kalvera::test {

namespace {
class RecordedSoundsForEachTest final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*info*/) override {
    RecordedSounds().Clear();
    RecordedSounds().on_event = nullptr;
    InstallSoundLayer(&RecordedSounds());
  }
};
}  // namespace

RecordingSoundLayer& RecordedSounds() {
  static RecordingSoundLayer layer(BuiltWaveBank());
  return layer;
}

void InstallRecordedSounds() { testing::UnitTest::GetInstance()->listeners().Append(new RecordedSoundsForEachTest); }

}  // namespace kalvera::test

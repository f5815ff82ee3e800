#pragma once
// The sound layer every test starts with: it knows the waves of the built
// bank, plays nothing and writes down every play and stop, so statements that
// sound (SOUND, CLICK, BEEP, the switches' tones) run headless. Each test
// starts with it installed and empty:
//
//   SOUND({400}, 50, 3);
//   EXPECT_EQ(test::RecordedSounds().Transcript(),
//             (std::vector<std::string>{"play snd13 looped 25600 Hz 0 cB", "stop snd13"}));
//
// A test that opens the real sound device (OpenSoundDevice) gets this one back
// from FreeSoundObjects.
#include "platform/audio/recording_sound_layer.h"

namespace kalvera::test {

RecordingSoundLayer& RecordedSounds();
// Registered once by the test main.
void InstallRecordedSounds();

}  // namespace kalvera::test

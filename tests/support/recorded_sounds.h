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
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/recording_sound_layer.h"

namespace kalvera::test {

RecordingSoundLayer& RecordedSounds();
// Registered once by the test main.
void InstallRecordedSounds();

// The SOUND chords among the recorded sounds while this lives, one line each
// as its voices stop: "SOUND 263 328 391 524 Hz 250 ms set 3". The tones come
// from the playback rates, the set from the wave names and the duration from
// the sound timer's interval, which the statement set for its wait.
class RecordedChords {
 public:
  RecordedChords();
  ~RecordedChords();
  RecordedChords(const RecordedChords&) = delete;
  RecordedChords& operator=(const RecordedChords&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Called with each chord's line when it ends.
  std::function<void(const std::string&)> on_chord;

 private:
  void Take(const SoundEvent& event);
  std::function<void(const SoundEvent&)> previous_;
  std::vector<std::int32_t> tones_hz_;
  std::string wave_set_;
  std::vector<std::string> lines_;
};

}  // namespace kalvera::test

/*
 * Keeps one recording sound layer for the whole process, built from the built wave bank. A test
 * listener empties and reinstalls it at each test's start. RecordedChords chains onto the layer's
 * event callback and collects a tone for each "snd" play. On the first stop that follows, it
 * writes one SOUND line with those tones, the sound timer's interval and the wave set.
 */
#include "recorded_sounds.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <string_view>

#include "built_wave_bank.h"
#include "runtime/sound_statements.h"

namespace kalvera::test {

namespace {
class RecordedSoundsForEachTest final : public testing::EmptyTestEventListener {
  // The callback left by an earlier test's recorder is dropped. The layer is installed again
  // because a test may have put another one in its place.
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

// Registered with gtest's listener list, which takes ownership of the listener.
void InstallRecordedSounds() { testing::UnitTest::GetInstance()->listeners().Append(new RecordedSoundsForEachTest); }

namespace {
// A wave of the bank holds one cycle in this many samples (docs/sounds-format.md).
constexpr std::int32_t kSamplesPerCycle = 64;
constexpr std::string_view kChordVoice = "snd";  // "snd" + voice 1..4 + wave set
}  // namespace

RecordedChords::RecordedChords() : previous_(RecordedSounds().on_event) {
  RecordedSounds().on_event = [this](const SoundEvent& event) {
    // The earlier callback runs first, so recorders nested in one test all see each event. The
    // destructor puts the earlier callback back.
    if (previous_) previous_(event);
    Take(event);
  };
}

RecordedChords::~RecordedChords() { RecordedSounds().on_event = previous_; }

void RecordedChords::Take(const SoundEvent& event) {
  // A chord voice's name needs a voice digit and at least one character of set after "snd":
  // "snd13" has 5 characters, the minimum.
  if (!event.name.starts_with(kChordVoice) || event.name.size() < kChordVoice.size() + 2) return;
  if (event.kind == SoundEvent::Kind::kPlay) {
    // A play at 25600 Hz gives 25600 / 64 = 400 Hz.
    tones_hz_.push_back(event.settings.rate_hz / kSamplesPerCycle);
    // The set is what follows the voice digit: "snd13" gives "3".
    wave_set_ = event.name.substr(kChordVoice.size() + 1);
    return;
  }
  // The first stop writes the line and empties the tones, so stops of the chord's other voices
  // find nothing and return here.
  if (tones_hz_.empty()) return;  // the chord's other voices stopping
  std::string line = "SOUND";
  for (const std::int32_t tone : tones_hz_) line += " " + std::to_string(tone);
  line += " Hz " + std::to_string(Timer().interval()) + " ms set " + wave_set_;
  tones_hz_.clear();
  lines_.push_back(line);
  if (on_chord) on_chord(line);
}

}  // namespace kalvera::test

/*
 * Converts between volumes in hundredths of a decibel and track bar positions, plays the test tone
 * through SOUND, and applies the dialog's switches on OK. TakeSoundSettings builds the voice list
 * and selects a voice only when speech goes from off to on. It then stores VoiceAllowed and
 * MachineSounds, enables the Voice menu item to match and calls SaveSettings.
 */
#include "sound/sound_settings.h"

#include <algorithm>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "runtime/sound_statements.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {
constexpr double kTestToneHz = 1000;
constexpr double kTestToneDurationMs = 100;
constexpr double kTestToneWaveSet = 1;
}  // namespace

int VolumeTrackPosition(std::int32_t sound_volume) {
  // In 64 bits: a hand-edited volume near the limits of 32 bits must not overflow.
  const std::int64_t position = (static_cast<std::int64_t>(sound_volume) + 10000) / 100;
  return static_cast<int>(std::clamp<std::int64_t>(position, kVolumeTrackMin, kVolumeTrackMax));
}

// The round trip is exact only for multiples of 100: position 79 gives -2100.
std::int32_t TrackPositionVolume(int position) { return position * 100 - 10000; }

void PlayVolumeTestTone() { SOUND({kTestToneHz}, kTestToneDurationMs, kTestToneWaveSet); }

bool TakeSoundSettings(bool voice_ticked, bool machine_sounds_ticked) {
  if (voice_ticked && !VoiceAllowed) {
    if (!HasVoiceEnumerator()) {
      voice_ticked = false;
      ShowMessage(LocalText(40));
    } else {
      FillVoiceList();
      SelectSapi4Voice();
      SaveVoiceSettings();
    }
  }
  VoiceAllowed = voice_ticked;
  MainMenu.SetEnabled(MenuItem::Voicesubmenu, VoiceAllowed);
  MachineSounds = machine_sounds_ticked;
  SaveSettings();
  return voice_ticked;
}

}  // namespace kalvera

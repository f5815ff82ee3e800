#include "input/braille.h"
#include "runtime/sound_statements.h"
#include "base/main_menu.h"
#include "base/settings.h"
#include "base/shared_state.h"

namespace kalvera {

namespace {
constexpr double kToneDurationMs = 50;
constexpr double kToneWaveSet = 3;
constexpr double kLowToneHz = 400;
constexpr double kHighToneHz = 600;

void Tone(double frequency_hz) { SOUND({frequency_hz}, kToneDurationMs, kToneWaveSet); }
}  // namespace

// On: a rising pair of tones; off: a falling pair. The mode is saved at once.
void braillekeyboarditemClick() {
  if (MainMenu.Checked(MenuItem::braillekeyboarditem)) {
    MainMenu.SetChecked(MenuItem::braillekeyboarditem, false);
    Tone(kHighToneHz);
    Tone(kLowToneHz);
  } else {
    Tone(kLowToneHz);
    Tone(kHighToneHz);
    MainMenu.SetChecked(MenuItem::braillekeyboarditem, true);
  }
  BrailleKeys = MainMenu.Checked(MenuItem::braillekeyboarditem);
  SaveSettings();
}

}  // namespace kalvera

#include "support/machine_at_hand.h"

#include <gtest/gtest.h>

#include "base/resource_localizer.h"
#include "platform/audio/sound_layer.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "support/recorded_sounds.h"

namespace kalvera::test {

MachineAtHand::Created::Created() {
  LanguageBase = kCzechLanguage;
  MainWindowFormCreate([] {});
}

MachineAtHand::MachineAtHand() {
  // The machine opened the sound device; the sounds go to the recorder instead.
  InstallSoundLayer(&RecordedSounds());
  scrcursor.setrow(0);
  scrcursor.setcol(0);
  KeyBuffer.clear();
  host_.messenger.show_error = [](const std::string& text) { ADD_FAILURE() << "error box: " << text; };
}

}  // namespace kalvera::test

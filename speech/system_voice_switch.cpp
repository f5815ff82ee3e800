#include "speech/system_voice_switch.h"

#include "base/main_menu.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "runtime/sound_statements.h"
#include "speech/speech_session.h"
#include "speech/system_voice_session.h"

namespace kalvera {

void usesapi5submenuClick() {
  const bool on = !MainMenu.Checked(MenuItem::usesapi5submenu);
  MainMenu.SetChecked(MenuItem::usesapi5submenu, on);
  UseSapi5 = on;
  VoiceReady = on;
  MainMenu.SetEnabled(MenuItem::Voicesubmenu, !on);
  SaveSapi5Switch(on);
  // Connected now, so that a service that has to start does so while the tones play.
  if (on) {
    ConnectSystemVoice();
  } else {
    RestSystemVoiceWhileUnused();
  }
  SOUND({on ? 400.0 : 600.0}, 50, 3);
  SOUND({on ? 600.0 : 400.0}, 50, 3);
}

}  // namespace kalvera

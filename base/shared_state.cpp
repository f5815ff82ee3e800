#include "base/shared_state.h"

#include "base/display_look.h"
#include "base/resource_localizer.h"

namespace kalvera {

bool UseSapi5 = false;
bool VoiceAllowed = false;
bool MachineSounds = true;
std::int32_t SoundVolume = 0;
bool BrailleKeys = false;

void ResetSharedState() {
  UseSapi5 = false;
  VoiceAllowed = false;
  BrailleKeys = false;
  MachineSounds = true;
  SoundVolume = 0;
}

void ResetUserSettings() {
  ResetSharedState();
  LanguageBase = kCzechLanguage;
  Display.Reset();
}

}  // namespace kalvera

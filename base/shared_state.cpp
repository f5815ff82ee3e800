#include "base/shared_state.h"

namespace kalvera {

bool VoiceReady = false;
bool UseSapi5 = false;
bool ProgramStarted = false;
bool VoiceAllowed = false;
bool MachineSounds = true;
std::int32_t SoundVolume = 0;
bool BrailleKeys = false;

void ResetSharedState() {
  VoiceReady = false;
  UseSapi5 = false;
  ProgramStarted = false;
  VoiceAllowed = false;
  BrailleKeys = false;
  MachineSounds = true;
  SoundVolume = 0;
}

}  // namespace kalvera

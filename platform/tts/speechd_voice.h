#pragma once
// The system voice on speech-dispatcher: the user's default voice, rate and
// volume, never changed here.
#include <memory>

#include "platform/tts/system_voice.h"

namespace kalvera {

std::unique_ptr<SystemVoice> CreateSpeechdVoice();

}  // namespace kalvera

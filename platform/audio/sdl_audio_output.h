#pragma once
// The SDL2 output. SDL types stay inside sdl_audio_output.cpp.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace kalvera {

// nullptr when SDL has no usable audio device; why_not then says why.
std::unique_ptr<AudioOutput> OpenSdlOutput(Mixer& mixer, int buffer_frames, std::string* why_not);

}  // namespace kalvera

#include "platform/audio/audio_output.h"

#include <cstdlib>
#include <string_view>

#include "platform/audio/pulse_audio_output.h"
#include "platform/audio/sdl_audio_output.h"

namespace kalvera {

namespace {
// Our own PulseAudio output can rest and drop what is queued, which SDL cannot;
// it goes first unless SDL_AUDIODRIVER asks for another of SDL's drivers (the
// tests' dummy and disk, or a machine without a PulseAudio or PipeWire server).
bool PulseWanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver == nullptr || *driver == '\0') return true;
  const std::string_view named(driver);
  return named.find("pulse") != std::string_view::npos || named.find("pipewire") != std::string_view::npos;
}
}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(Mixer& mixer) {
  std::string why_not;
  if (PulseWanted()) {
    if (auto output = OpenPulseOutput(mixer, kOutputBufferFrames, &why_not)) return output;
  }
  if (auto output = OpenSdlOutput(mixer, kOutputBufferFrames, &why_not)) return output;
  return OpenSilentOutput(mixer);
}

}  // namespace kalvera

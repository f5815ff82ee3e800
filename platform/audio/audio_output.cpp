#include "platform/audio/audio_output.h"

#include "platform/audio/sdl_audio_output.h"

namespace kalvera {

std::unique_ptr<AudioOutput> OpenAudioOutput(Mixer& mixer) {
  std::string why_not;
  if (auto output = OpenSdlOutput(mixer, kOutputBufferFrames, &why_not)) return output;
  return OpenSilentOutput(mixer);
}

}  // namespace kalvera

#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"

namespace kalvera {

namespace {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput(SDL_AudioDeviceID device, const SDL_AudioSpec& spec, std::string driver)
      : device_(device), spec_(spec), driver_(std::move(driver)) {}
  ~SdlAudioOutput() override {
    // Closing waits for a callback in progress to return.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  double BufferLatencyMs() const override { return 1000.0 * spec_.samples / spec_.freq; }
  bool HasDevice() const override { return true; }
  std::string Name() const override { return "SDL " + driver_; }

 private:
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::string driver_;
};

// SDL's audio thread.
void SDLCALL PullMixer(void* mixer, Uint8* stream, int length_bytes) {
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream),
                                     static_cast<std::size_t>(length_bytes) / sizeof(float));
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlOutput(Mixer& mixer, int buffer_frames, std::string* why_not) {
  // SDL would turn SIGINT and SIGTERM into events that nobody reads here, and
  // the program could no longer be ended by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why_not != nullptr) *why_not = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(buffer_frames);
  wanted.callback = PullMixer;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to what the device takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    if (why_not != nullptr) *why_not = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  auto output = std::make_unique<SdlAudioOutput>(device, obtained, driver != nullptr ? driver : "?");
  SDL_PauseAudioDevice(device, 0);
  return output;
}

}  // namespace kalvera

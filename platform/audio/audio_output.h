#pragma once
// The sound device: something that pulls the mixer in real time. The real one
// plays through PulseAudio (or SDL2 where no such server answers); without a
// device a silent one keeps the same clock, so that waves end and waits finish
// on time all the same.
#include <memory>
#include <string>

namespace kalvera {

class Mixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The buffer the mixer fills ahead of the device, in milliseconds.
  virtual double BufferLatencyMs() const = 0;
  // False for the silent stand-in.
  virtual bool HasDevice() const = 0;
  // For messages and figures: "PulseAudio", "SDL dummy", "silent".
  virtual std::string Name() const = 0;
};

// Frames per device buffer: 256 at 48 kHz is 5.3 ms.
inline constexpr int kOutputBufferFrames = 256;

// The PulseAudio output, else the SDL2 one when a device opens, else the silent one. The mixer
// must outlive the output.
std::unique_ptr<AudioOutput> OpenAudioOutput(Mixer& mixer);
// Pulls the mixer on a thread of its own at the real rate and drops the samples.
std::unique_ptr<AudioOutput> OpenSilentOutput(Mixer& mixer);

}  // namespace kalvera

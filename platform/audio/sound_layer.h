#pragma once
// The wave collection as the sound statements see it: named waves with their
// loop flag, playback rate and volume, played looped or once and stopped by
// name. The real one plays through the mixer; tests install a recording one.
#include <string>

#include "platform/audio/wave.h"
#include "platform/host_part.h"

namespace kalvera {

enum class PlayWait {
  kReturnAtOnce,
  // A wave played once: return when it has finished (checked every 10 ms,
  // without processing messages). A looped wave returns at once all the same.
  kUntilFinished,
};

class SoundLayer {
 public:
  virtual ~SoundLayer() = default;
  // The settings the wave holds now. A name the bank lacks throws
  // "Wave '<name>' not found", as do Play and Stop.
  virtual WaveSettings Settings(const std::string& name) const = 0;
  // Gives the wave these settings and plays it from its start.
  virtual void Play(const std::string& name, const WaveSettings& settings, PlayWait wait) = 0;
  // Every sounding copy of the wave stops.
  virtual void Stop(const std::string& name) = 0;
};

// The message of the error for a name the bank lacks.
std::string WaveNotFoundMessage(const std::string& name);

// The layer in use: until one is installed, one that holds no wave.
HostPart<SoundLayer>& SoundsPart();
SoundLayer& Sounds();
// Installs a layer (nullptr: back to the empty one); returns the previous one.
SoundLayer* InstallSoundLayer(SoundLayer* layer);

}  // namespace kalvera

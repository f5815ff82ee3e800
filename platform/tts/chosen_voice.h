#pragma once
// The chosen voice: an enumerator of voice modes, and a central that speaks one
// mode into the audio destination. Every call here is made on the UI thread;
// a sink registered with a central is called on the UI thread too.
#include <cstdint>
#include <memory>
#include <string>

namespace kalvera {

// One mode of the enumerator: an identifier to select it by, and its name
// (Windows-1250) as the voice list shows it.
struct VoiceMode {
  std::string mode_id;
  std::string mode_name;
};

// The answer of an attribute call. Only kNotImplemented decides anything.
enum class AttributeResult { kOk, kNotImplemented, kFailed };

// Told when audio of the central starts and when it has stopped.
class ChosenVoiceSink {
 public:
  virtual ~ChosenVoiceSink() = default;
  virtual void AudioStart() = 0;
  virtual void AudioStop() = 0;
};

class ChosenVoiceCentral {
 public:
  virtual ~ChosenVoiceCentral() = default;
  // Queues the text (Windows-1250) and returns at once; AudioStart is already
  // queued for the UI thread when this returns, AudioStop follows the last sample.
  virtual void TextData(const std::string& text) = 0;
  // Silences the output from its next buffer on, drops queued text; AudioStop follows.
  virtual void AudioReset() = 0;
  // A text tag such as "\Spd=171\" that changes the voice from then on.
  virtual void Inject(const std::string& tag) = 0;
  virtual std::uint32_t Register(std::shared_ptr<ChosenVoiceSink> sink) = 0;
  virtual void UnRegister(std::uint32_t key) = 0;

  // Setting 0 and reading gives the minimum, setting all ones the maximum.
  virtual AttributeResult SpeedGet(std::uint32_t& speed) = 0;
  virtual AttributeResult SpeedSet(std::uint32_t speed) = 0;
  virtual AttributeResult PitchGet(std::uint16_t& pitch) = 0;
  virtual AttributeResult PitchSet(std::uint16_t pitch) = 0;
  // Bits 0..15 are the level; a read gives the level in both halves.
  virtual AttributeResult VolumeGet(std::uint32_t& volume) = 0;
  virtual AttributeResult VolumeSet(std::uint32_t volume) = 0;
};

// Where the chosen voice's audio goes (the mixer's speech stream).
class ChosenVoiceAudio {
 public:
  virtual ~ChosenVoiceAudio() = default;
};

class ChosenVoiceEnum {
 public:
  virtual ~ChosenVoiceEnum() = default;
  virtual void Reset() = 0;
  // The next mode, or false at the end.
  virtual bool Next(VoiceMode& mode) = 0;
  // A central that speaks the mode into the destination; throws when it cannot.
  virtual std::unique_ptr<ChosenVoiceCentral> Select(const std::string& mode_id, ChosenVoiceAudio& audio) = 0;
};

}  // namespace kalvera

#pragma once
// The chosen voice on espeak-ng, synthesizing in-process into the program's
// sound output through a SpeechStream.
#include <memory>
#include <string>
#include <vector>

#include "platform/tts/chosen_voice.h"
#include "platform/tts/espeak_synthesizer.h"

namespace kalvera {

class SpeechStream;

// The voices that can speak here, in the order the voice list shows them: the
// voices of Czech, then Slovak, then English, then the rest, each group in
// espeak-ng's own order. An MBROLA voice counts only with its voice data installed.
std::vector<EspeakVoiceInfo> OrderedSpeakingVoices(const std::vector<EspeakVoiceInfo>& listed,
                                                   bool (*mbrola_voice_installed)(const std::string& identifier));
// Whether MBROLA and the data of an "mb/..." voice are installed.
bool MbrolaVoiceInstalled(const std::string& identifier);

// The audio destination: the speech stream, played while this object lives.
class EspeakAudio final : public ChosenVoiceAudio {
 public:
  // Tests pull the stream themselves instead of playing it.
  explicit EspeakAudio(bool play = true);
  ~EspeakAudio() override;
  const std::shared_ptr<SpeechStream>& Stream() const { return stream_; }

 private:
  std::shared_ptr<SpeechStream> stream_;
  bool playing_ = false;
};

class EspeakEnum final : public ChosenVoiceEnum {
 public:
  // Throws when espeak-ng cannot be used.
  EspeakEnum();
  void Reset() override { next_ = 0; }
  bool Next(VoiceMode& mode) override;
  std::unique_ptr<ChosenVoiceCentral> Select(const std::string& mode_id, ChosenVoiceAudio& audio) override;

 private:
  std::vector<VoiceMode> modes_;
  std::size_t next_ = 0;
};

// The attribute ranges of the espeak-ng central, in engine units.
inline constexpr std::uint32_t kEspeakSpeedMinWpm = 80;
inline constexpr std::uint32_t kEspeakSpeedMaxWpm = 450;
inline constexpr std::uint32_t kEspeakSpeedDefaultWpm = 175;
inline constexpr std::uint16_t kEspeakPitchMin = 0;
inline constexpr std::uint16_t kEspeakPitchMax = 100;
inline constexpr std::uint16_t kEspeakPitchDefault = 50;
inline constexpr std::uint32_t kEspeakVolumeMaxLevel = 0xFFFF;

}  // namespace kalvera

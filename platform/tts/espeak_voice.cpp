/*
 * Builds the espeak-ng voice list and the central that speaks through it. The enumerator takes
 * espeak-ng's voices and drops MBROLA voices whose program or data is missing. It orders Czech,
 * Slovak and English first, and Select wraps a listed identifier and the destination's
 * SpeechStream in an EspeakCentral. The central turns each text into a SynthesisJob carrying its
 * current speed, pitch and gain. It reports audio start and stop to its sinks on the UI thread,
 * through a shared CentralState that work on other threads holds only weakly.
 */
#include "platform/tts/espeak_voice.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/cp1250.h"
#include "platform/tts/speech_audio_route.h"
#include "platform/tts/speech_stream.h"
#include "platform/tts/text_tags.h"
#include "platform/ui_call.h"

namespace kalvera {

namespace {

// Sort key for the voice list: a language counts as "cs" when it is exactly that or begins with
// "cs-", so "cs" and "cs-CZ" group together but "csb" does not.
int LanguageGroup(const std::string& language) {
  const auto is = [&language](const char* code) {
    const std::string prefix = std::string(code) + "-";
    return language == code || language.rfind(prefix, 0) == 0;
  };
  if (is("cs")) return 0;
  if (is("sk")) return 1;
  if (is("en")) return 2;
  return 3;
}

bool IsMbrolaVoice(const std::string& identifier) { return identifier.rfind("mb/", 0) == 0; }

bool ExecutableOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Using <= lets the last folder, which has no colon after it, be tried.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// What the UI thread knows of a central: its sinks and whether it is speaking.
// Notifications from other threads reach it through weak references.
struct CentralState {
  std::map<std::uint32_t, std::shared_ptr<ChosenVoiceSink>> sinks;
  std::uint32_t next_key = 1;
  bool speaking = false;
  // Numbers each text as it is queued. Only the end of the latest text may stop the speaking
  // state, so an earlier text that finishes does not end it while a later one is still queued.
  std::uint64_t last_queued_text = 0;

  void Start() {
    if (speaking) return;
    speaking = true;
    const auto current = sinks;  // a sink may unregister from inside its call
    for (const auto& [key, sink] : current) sink->AudioStart();
  }
  void Stop() {
    if (!speaking) return;
    speaking = false;
    const auto current = sinks;
    for (const auto& [key, sink] : current) sink->AudioStop();
  }
};

template <typename Value>
Value Clamped(std::uint64_t value, Value minimum, Value maximum) {
  // The limits are of type Value, so the clamped result always fits when it is narrowed back.
  return static_cast<Value>(std::clamp<std::uint64_t>(value, minimum, maximum));
}

class EspeakCentral final : public ChosenVoiceCentral {
 public:
  EspeakCentral(std::string voice_identifier, std::shared_ptr<SpeechStream> stream)
      : voice_identifier_(std::move(voice_identifier)), stream_(std::move(stream)) {}
  // Silencing cancels jobs still queued from this central, as their generation no longer matches
  // the stream's.
  ~EspeakCentral() override { stream_->Silence(); }

  void TextData(const std::string& text) override {
    const std::weak_ptr<CentralState> weak_state = state_;
    const std::uint64_t text_number = ++state_->last_queued_text;
    // Queued before the synthesis starts, so it is delivered before any end.
    PostToUiThread([weak_state] {
      if (auto state = weak_state.lock()) state->Start();
    });
    SynthesisJob job;
    job.utf8_text = Cp1250ToUtf8(text);
    job.voice_identifier = voice_identifier_;
    job.rate_wpm = static_cast<int>(speed_wpm_);
    job.pitch = pitch_;
    job.gain = static_cast<float>(volume_level_) / static_cast<float>(kEspeakVolumeMaxLevel);
    job.stream = stream_;
    // Taking the generation now ties the job to the stream as it is at queue time; an AudioReset
    // after this call cancels the job.
    job.generation = stream_->Generation();
    // The output opens while espeak-ng makes the first chunk.
    WakeSpeechOutput();
    // This runs on the audio thread, so the state is touched only after hopping back to the UI
    // thread, and only through the weak reference, as the central may be gone by then.
    job.on_played = [weak_state, text_number] {  // audio thread
      PostToUiThread([weak_state, text_number] {
        auto state = weak_state.lock();
        if (state && state->last_queued_text == text_number) state->Stop();
      });
    };
    EspeakSynthesizer::Instance().Queue(std::move(job));
  }

  void AudioReset() override {
    stream_->Silence();
    // A text cancelled before synthesis never appends its end marker, so the stop is posted here
    // rather than left to on_played.
    DropQueuedSpeechOutput();
    const std::weak_ptr<CentralState> weak_state = state_;
    PostToUiThread([weak_state] {
      if (auto state = weak_state.lock()) state->Stop();
    });
  }

  void Inject(const std::string& tag) override {
    for (const TextTag& parsed : ParseTextTags(tag)) {
      switch (parsed.kind) {
        case TextTagKind::kSpeed:
          SpeedSet(parsed.value);
          break;
        case TextTagKind::kPitch:
          // Tag values beyond 16 bits are held at 0xFFFF before PitchSet clamps them to the pitch
          // range.
          PitchSet(static_cast<std::uint16_t>(std::min<std::uint32_t>(parsed.value, 0xFFFF)));
          break;
        case TextTagKind::kVolume:
          VolumeSet(parsed.value);
          break;
      }
    }
  }

  std::uint32_t Register(std::shared_ptr<ChosenVoiceSink> sink) override {
    const std::uint32_t key = state_->next_key++;
    state_->sinks[key] = std::move(sink);
    return key;
  }
  void UnRegister(std::uint32_t key) override {
    // An unknown or already removed key throws rather than being ignored.
    if (state_->sinks.erase(key) == 0) throw std::runtime_error("UnRegister: unknown key");
  }

  AttributeResult SpeedGet(std::uint32_t& speed) override {
    speed = speed_wpm_;
    return AttributeResult::kOk;
  }
  AttributeResult SpeedSet(std::uint32_t speed) override {
    speed_wpm_ = Clamped<std::uint32_t>(speed, kEspeakSpeedMinWpm, kEspeakSpeedMaxWpm);
    return AttributeResult::kOk;
  }
  AttributeResult PitchGet(std::uint16_t& pitch) override {
    pitch = pitch_;
    return AttributeResult::kOk;
  }
  AttributeResult PitchSet(std::uint16_t pitch) override {
    pitch_ = Clamped<std::uint16_t>(pitch, kEspeakPitchMin, kEspeakPitchMax);
    return AttributeResult::kOk;
  }
  AttributeResult VolumeGet(std::uint32_t& volume) override {
    // The same level is copied into bits 16..31, e.g. level 0x1234 reads as 0x12341234.
    volume = volume_level_ | (volume_level_ << 16);
    return AttributeResult::kOk;
  }
  AttributeResult VolumeSet(std::uint32_t volume) override {
    // Only bits set in kEspeakVolumeMaxLevel are kept, so the level never exceeds it.
    volume_level_ = volume & kEspeakVolumeMaxLevel;
    return AttributeResult::kOk;
  }

 private:
  std::string voice_identifier_;
  std::shared_ptr<SpeechStream> stream_;
  std::shared_ptr<CentralState> state_ = std::make_shared<CentralState>();
  std::uint32_t speed_wpm_ = kEspeakSpeedDefaultWpm;
  std::uint16_t pitch_ = kEspeakPitchDefault;
  std::uint32_t volume_level_ = kEspeakVolumeMaxLevel;
};

}  // namespace

std::vector<EspeakVoiceInfo> OrderedSpeakingVoices(const std::vector<EspeakVoiceInfo>& listed,
                                                   bool (*mbrola_voice_installed)(const std::string& identifier)) {
  std::vector<EspeakVoiceInfo> voices;
  for (const EspeakVoiceInfo& voice : listed)
    if (!IsMbrolaVoice(voice.identifier) || mbrola_voice_installed(voice.identifier)) voices.push_back(voice);
  // stable_sort keeps espeak-ng's own order within each language group.
  std::stable_sort(voices.begin(), voices.end(), [](const EspeakVoiceInfo& a, const EspeakVoiceInfo& b) {
    return LanguageGroup(a.language) < LanguageGroup(b.language);
  });
  return voices;
}

bool MbrolaVoiceInstalled(const std::string& identifier) {
  // "mb/mb-cz2" speaks with the MBROLA data "cz2".
  const std::size_t dash = identifier.rfind("mb-");
  if (dash == std::string::npos || !ExecutableOnPath("mbrola")) return false;
  const std::string data = identifier.substr(dash + 3);
  namespace fs = std::filesystem;
  std::error_code error;
  // The data file is looked for directly in the MBROLA folder, in a subfolder of its own name, and
  // in a voices subfolder; a filesystem error counts as not found.
  for (const fs::path& folder : {fs::path("/usr/share/mbrola"), fs::path("/usr/share/mbrola") / data,
                                 fs::path("/usr/share/mbrola/voices")})
    if (fs::is_regular_file(folder / data, error)) return true;
  return false;
}

EspeakAudio::EspeakAudio(bool play) : stream_(std::make_shared<SpeechStream>()), playing_(play) {
  // Only a playing destination is attached to the output and wakes it on each append; one that
  // does not play still has a stream for jobs to fill.
  if (playing_) {
    stream_->SetOnAppend(WakeSpeechOutput);
    AttachSpeechStream(stream_);
  }
}

EspeakAudio::~EspeakAudio() {
  if (playing_) DetachSpeechStream(stream_);
}

EspeakEnum::EspeakEnum() {
  EspeakSynthesizer& synthesizer = EspeakSynthesizer::Instance();
  if (!synthesizer.Available()) throw std::runtime_error("espeak-ng is not available");
  for (const EspeakVoiceInfo& voice : OrderedSpeakingVoices(synthesizer.ListVoices(), MbrolaVoiceInstalled))
    modes_.push_back({voice.identifier, Utf8ToCp1250(voice.name)});
}

bool EspeakEnum::Next(VoiceMode& mode) {
  if (next_ >= modes_.size()) return false;
  mode = modes_[next_++];
  return true;
}

std::unique_ptr<ChosenVoiceCentral> EspeakEnum::Select(const std::string& mode_id, ChosenVoiceAudio& audio) {
  // Select accepts only the destination type created here, since the central needs its
  // SpeechStream.
  auto* espeak_audio = dynamic_cast<EspeakAudio*>(&audio);
  if (espeak_audio == nullptr) throw std::runtime_error("Select: not an espeak-ng audio destination");
  // Only identifiers this enumerator listed are accepted, so an MBROLA voice that was filtered out
  // cannot be selected.
  const bool known = std::any_of(modes_.begin(), modes_.end(), [&](const VoiceMode& m) { return m.mode_id == mode_id; });
  if (!known) throw std::runtime_error("Select: no such voice");
  return std::make_unique<EspeakCentral>(mode_id, espeak_audio->Stream());
}

}  // namespace kalvera

/*
 * Provides test engines that log every call and report the end of speech as RecordedSpeechEnd
 * chooses, through posts to the UI thread. Each system voice and each central made by Select adds
 * a finisher to the shared block, and FinishSpeech runs them all. Every finisher and queued
 * notification first checks a weak alive flag, so nothing reaches a destroyed object. Spoken and
 * Stops read the log back by its text prefixes.
 */
#include "platform/tts/recording_engines.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/cp1250.h"
#include "platform/tts/text_tags.h"
#include "platform/ui_call.h"

namespace kalvera {

// What the recorded objects share with the engines: the ways to end speech now.
// Held weakly by queued calls so that a notification never outlives its object.
struct RecordingSpeechEngines::Shared {
  // Entries are never removed. The entry of a destroyed object does nothing.
  std::vector<std::function<void()>> finishers;
  int open_system_voices = 0;  // system voices made and not yet destroyed
};

namespace {

// The call is dropped if the object owning the flag was destroyed before the UI thread runs it.
void PostIfAlive(const std::weak_ptr<void>& alive, std::function<void()> call) {
  PostToUiThread([alive, call = std::move(call)] {
    if (alive.lock()) call();
  });
}

class RecordingSystemVoice final : public SystemVoice {
 public:
  RecordingSystemVoice(RecordingSpeechEngines& engines, std::shared_ptr<RecordingSpeechEngines::Shared> shared)
      : engines_(engines), shared_(std::move(shared)) {
    // The destructor's decrement pairs with this one, so OpenSystemVoices counts the voices that
    // exist now.
    ++shared_->open_system_voices;
  }
  ~RecordingSystemVoice() override { --shared_->open_system_voices; }

  void SetEventInterests(std::uint32_t interests) override {
    Connect();
    engines_.Record("EventInterests " + std::to_string(interests));
  }
  void Speak(const std::string& text, std::uint32_t flags) override {
    Connect();
    // The flags are logged last, which lets Spoken split the text off at the last space.
    engines_.Record("Speak " + Cp1250ToUtf8(text) + " " + std::to_string(flags));
    // With a purge, speech held by kUntilStopped is first ended with an EndStream. An empty purge
    // text then stops without queuing anything new.
    if ((flags & kSpeakPurgeBeforeSpeak) != 0) {
      if (speaking_) End();
      if (text.empty()) return;
    }
    switch (engines_.system_voice_end) {
      case RecordedSpeechEnd::kAtOnce:
        Post(SystemVoiceEvent::kStartStream);
        Post(SystemVoiceEvent::kEndStream);
        break;
      case RecordedSpeechEnd::kNeverStarts:
        break;
      // The end comes only from a purge or from FinishSpeech calling End.
      case RecordedSpeechEnd::kUntilStopped:
        speaking_ = true;
        Post(SystemVoiceEvent::kStartStream);
        break;
    }
  }
  // There is no speaking_ check, so a finisher posts an EndStream even for a voice that is idle.
  void End() {
    speaking_ = false;
    Post(SystemVoiceEvent::kEndStream);
  }
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 private:
  void Connect() {
    if (!engines_.system_voice_available) throw std::runtime_error("the speech service is not available");
  }
  void Post(SystemVoiceEvent event) {
    PostIfAlive(alive, [this, event] { Deliver(event); });
  }
  RecordingSpeechEngines& engines_;
  std::shared_ptr<RecordingSpeechEngines::Shared> shared_;
  bool speaking_ = false;
};

class RecordingAudio final : public ChosenVoiceAudio {};

class RecordingCentral final : public ChosenVoiceCentral {
 public:
  // The engines' attributes are copied at creation, so later changes to engines.speed,
  // engines.pitch or engines.volume do not reach an existing central.
  explicit RecordingCentral(RecordingSpeechEngines& engines)
      : engines_(engines), speed_(engines.speed), pitch_(engines.pitch), volume_(engines.volume) {}

  void TextData(const std::string& text) override {
    engines_.Record("TextData " + Cp1250ToUtf8(text));
    switch (engines_.chosen_voice_end) {
      case RecordedSpeechEnd::kAtOnce:
        // The two posts run in order, so sinks see AudioStart before AudioStop.
        PostIfAlive(alive, [this] { Notify(&ChosenVoiceSink::AudioStart); });
        PostIfAlive(alive, [this] { Notify(&ChosenVoiceSink::AudioStop); });
        break;
      case RecordedSpeechEnd::kNeverStarts:
        break;
      case RecordedSpeechEnd::kUntilStopped:
        speaking_ = true;
        PostIfAlive(alive, [this] { Notify(&ChosenVoiceSink::AudioStart); });
        break;
    }
  }
  void AudioReset() override {
    engines_.Record("AudioReset");
    End();
  }
  void End() {
    // A central that is not speaking posts nothing, so a reset after the end adds no second
    // AudioStop.
    if (!speaking_) return;
    speaking_ = false;
    PostIfAlive(alive, [this] { Notify(&ChosenVoiceSink::AudioStop); });
  }
  void Inject(const std::string& tag) override {
    engines_.Record("Inject " + tag);
    // Speed and pitch tags set their own attribute, and any other kind sets volume. The value is
    // clamped to the range, and unsupported attributes are left alone. For example, a speed of 500
    // with the range 80..450 becomes 450.
    for (const TextTag& parsed : ParseTextTags(tag)) {
      RecordedAttribute& attribute = parsed.kind == TextTagKind::kSpeed   ? speed_
                                     : parsed.kind == TextTagKind::kPitch ? pitch_
                                                                          : volume_;
      if (attribute.supported) attribute.current = std::clamp(parsed.value, attribute.minimum, attribute.maximum);
    }
  }
  std::uint32_t Register(std::shared_ptr<ChosenVoiceSink> sink) override {
    // Keys count up from 1, and erasing a key does not make it available again.
    const std::uint32_t key = next_key_++;
    engines_.Record("Register " + std::to_string(key));
    sinks_[key] = std::move(sink);
    return key;
  }
  void UnRegister(std::uint32_t key) override {
    engines_.Record("UnRegister " + std::to_string(key));
    // The call is logged before the check, so an unknown key still shows in Calls before the
    // throw.
    if (sinks_.erase(key) == 0) throw std::runtime_error("UnRegister: unknown key");
  }

  AttributeResult SpeedGet(std::uint32_t& value) override { return Get("SpeedGet", speed_, value); }
  AttributeResult SpeedSet(std::uint32_t value) override { return Set("SpeedSet", speed_, value); }
  AttributeResult PitchGet(std::uint16_t& value) override {
    // Pitch goes through the shared 32-bit Get and is narrowed only on success. On
    // kNotImplemented, value is left untouched.
    std::uint32_t wide = 0;
    const AttributeResult result = Get("PitchGet", pitch_, wide);
    if (result == AttributeResult::kOk) value = static_cast<std::uint16_t>(wide);
    return result;
  }
  AttributeResult PitchSet(std::uint16_t value) override { return Set("PitchSet", pitch_, value); }
  AttributeResult VolumeGet(std::uint32_t& value) override { return Get("VolumeGet", volume_, value); }
  AttributeResult VolumeSet(std::uint32_t value) override { return Set("VolumeSet", volume_, value); }

  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 private:
  AttributeResult Get(const char* name, const RecordedAttribute& attribute, std::uint32_t& value) {
    engines_.Record(name);
    if (!attribute.supported) return AttributeResult::kNotImplemented;
    value = attribute.current;
    return AttributeResult::kOk;
  }
  AttributeResult Set(const char* name, RecordedAttribute& attribute, std::uint32_t value) {
    engines_.Record(std::string(name) + " " + std::to_string(value));
    if (!attribute.supported) return AttributeResult::kNotImplemented;
    // Out-of-range values are clamped, not refused. SpeedSet 0 with the range 80..450 stores 80
    // and returns kOk.
    attribute.current = std::clamp(value, attribute.minimum, attribute.maximum);
    return AttributeResult::kOk;
  }
  void Notify(void (ChosenVoiceSink::*method)()) {
    // A copy is iterated, so a sink may Register or UnRegister during its own notification.
    const auto current = sinks_;
    for (const auto& [key, sink] : current) (sink.get()->*method)();
  }

  RecordingSpeechEngines& engines_;
  RecordedAttribute speed_;
  RecordedAttribute pitch_;
  RecordedAttribute volume_;
  std::map<std::uint32_t, std::shared_ptr<ChosenVoiceSink>> sinks_;
  std::uint32_t next_key_ = 1;
  bool speaking_ = false;
};

class RecordingEnum final : public ChosenVoiceEnum {
 public:
  RecordingEnum(RecordingSpeechEngines& engines, std::weak_ptr<RecordingSpeechEngines::Shared> shared)
      : engines_(engines), shared_(std::move(shared)) {}
  void Reset() override { next_ = 0; }
  bool Next(VoiceMode& mode) override {
    // Reads engines_.modes as it stands at each call. Reset starts over from the first mode.
    if (next_ >= engines_.modes.size()) return false;
    mode = engines_.modes[next_++];
    return true;
  }
  std::unique_ptr<ChosenVoiceCentral> Select(const std::string& mode_id, ChosenVoiceAudio& /*audio*/) override {
    engines_.Record("Select " + mode_id);
    // Select is logged before the failure, so a failing Select still appears in Calls.
    if (engines_.select_fails) throw std::runtime_error("Select failed");
    auto central = std::make_unique<RecordingCentral>(engines_);
    if (auto shared = shared_.lock()) {
      shared->finishers.push_back([weak = std::weak_ptr<bool>(central->alive), raw = central.get()] {
        if (weak.lock()) raw->End();
      });
    }
    return central;
  }

 private:
  RecordingSpeechEngines& engines_;
  std::weak_ptr<RecordingSpeechEngines::Shared> shared_;
  std::size_t next_ = 0;
};

}  // namespace

RecordingSpeechEngines::RecordingSpeechEngines()
    : modes{{"cs", "Czech"}, {"sk", "Slovak"}, {"en", "English"}}, shared_(std::make_shared<Shared>()) {}

RecordingSpeechEngines::~RecordingSpeechEngines() = default;

std::vector<std::string> RecordingSpeechEngines::Spoken() const {
  std::vector<std::string> spoken;
  for (const std::string& call : calls_) {
    if (call.rfind("TextData ", 0) == 0) spoken.push_back(call.substr(9));
    if (call.rfind("Speak ", 0) == 0) {
      const std::string text_and_flags = call.substr(6);
      // Splits at the last space. "Speak Ahoj svete 1" gives "Ahoj svete", while "Speak  2" gives
      // an empty text, which is not counted as spoken.
      const std::size_t space = text_and_flags.rfind(' ');
      const std::string text = text_and_flags.substr(0, space);
      if (!text.empty()) spoken.push_back(text);
    }
  }
  return spoken;
}

int RecordingSpeechEngines::OpenSystemVoices() const { return shared_->open_system_voices; }

int RecordingSpeechEngines::Stops() const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const std::string& call) {
    // A Speak entry ends in " 2" only when its flags are exactly 2, so "Speak Ahoj 3" is not
    // counted.
    return call == "AudioReset" || (call.rfind("Speak ", 0) == 0 && call.size() > 2 &&
                                    call.compare(call.size() - 2, 2, " 2") == 0);
  }));
}

void RecordingSpeechEngines::FinishSpeech() {
  // A copy is run, so the loop is not disturbed if the list grows meanwhile.
  const auto finishers = shared_->finishers;
  for (const auto& finish : finishers) finish();
}

std::unique_ptr<SystemVoice> RecordingSpeechEngines::CreateSystemVoice() {
  auto voice = std::make_unique<RecordingSystemVoice>(*this, shared_);
  // The finisher checks the voice's alive flag, so once the voice is destroyed its entry does
  // nothing.
  shared_->finishers.push_back([weak = std::weak_ptr<bool>(voice->alive), raw = voice.get()] {
    if (weak.lock()) raw->End();
  });
  return voice;
}

std::shared_ptr<ChosenVoiceAudio> RecordingSpeechEngines::CreateAudioDestination() {
  if (!chosen_voice_available) throw std::runtime_error("no audio destination");
  return std::make_shared<RecordingAudio>();
}

std::unique_ptr<ChosenVoiceEnum> RecordingSpeechEngines::CreateEnumerator() {
  if (!chosen_voice_available) throw std::runtime_error("no chosen voice");
  return std::make_unique<RecordingEnum>(*this, shared_);
}

}  // namespace kalvera

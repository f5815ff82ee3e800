#include "platform/tts/speechd_voice.h"

#include <speech-dispatcher/libspeechd.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "platform/cp1250.h"
#include "platform/ui_call.h"

namespace kalvera {

namespace {

// libspeechd's callbacks carry no pointer of ours, so the voice that listens is
// found here. They are called on libspeechd's own thread.
struct Listener {
  std::mutex mutex;
  std::weak_ptr<std::function<void(SystemVoiceEvent)>> deliver;
};
Listener& CurrentListener() {
  static Listener listener;
  return listener;
}

void OnNotification(std::size_t /*message_id*/, std::size_t /*client_id*/, SPDNotificationType type) {
  const SystemVoiceEvent event =
      type == SPD_EVENT_BEGIN ? SystemVoiceEvent::kStartStream : SystemVoiceEvent::kEndStream;
  std::weak_ptr<std::function<void(SystemVoiceEvent)>> deliver;
  {
    const std::lock_guard lock(CurrentListener().mutex);
    deliver = CurrentListener().deliver;
  }
  PostToUiThread([deliver, event] {
    if (auto call = deliver.lock()) (*call)(event);
  });
}

class SpeechdVoice final : public SystemVoice {
 public:
  ~SpeechdVoice() override {
    if (connection_ != nullptr) spd_close(connection_);
  }

  void SetEventInterests(std::uint32_t /*interests*/) override { Connect(); }

  void Speak(const std::string& text, std::uint32_t flags) override {
    Connect();
    if ((flags & kSpeakPurgeBeforeSpeak) != 0 && spd_cancel(connection_) != 0)
      throw std::runtime_error("speech-dispatcher: cancel failed");
    if (text.empty()) return;
    const bool xml = (flags & kSpeakIsXml) != 0;
    if (xml != ssml_mode_) {
      if (spd_set_data_mode(connection_, xml ? SPD_DATA_SSML : SPD_DATA_TEXT) != 0)
        throw std::runtime_error("speech-dispatcher: data mode failed");
      ssml_mode_ = xml;
    }
    std::string utf8 = Cp1250ToUtf8(text);
    if (xml && utf8.rfind("<speak", 0) != 0) utf8 = "<speak>" + utf8 + "</speak>";
    if (spd_say(connection_, SPD_TEXT, utf8.c_str()) < 0) throw std::runtime_error("speech-dispatcher: say failed");
  }

 private:
  void Connect() {
    if (connection_ != nullptr) return;
    // libspeechd writes to its socket without MSG_NOSIGNAL: a speech-dispatcher
    // that died would end the whole program with SIGPIPE at the next line
    // spoken. Ignored, the write fails and the line goes to the fallback.
    std::signal(SIGPIPE, SIG_IGN);
    char* error = nullptr;
    connection_ = spd_open2("kalvera", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::free(error);
    if (connection_ == nullptr) throw std::runtime_error("speech-dispatcher cannot be reached");
    {
      const std::lock_guard lock(CurrentListener().mutex);
      CurrentListener().deliver = deliver_;
    }
    connection_->callback_begin = OnNotification;
    connection_->callback_end = OnNotification;
    connection_->callback_cancel = OnNotification;
    spd_set_notification_on(connection_, SPD_BEGIN);
    spd_set_notification_on(connection_, SPD_END);
    spd_set_notification_on(connection_, SPD_CANCEL);
  }

  SPDConnection* connection_ = nullptr;
  bool ssml_mode_ = false;
  std::shared_ptr<std::function<void(SystemVoiceEvent)>> deliver_ =
      std::make_shared<std::function<void(SystemVoiceEvent)>>([this](SystemVoiceEvent event) { Deliver(event); });
};

}  // namespace

std::unique_ptr<SystemVoice> CreateSpeechdVoice() { return std::make_unique<SpeechdVoice>(); }

}  // namespace kalvera

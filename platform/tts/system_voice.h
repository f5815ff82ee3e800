#pragma once
// The system voice: the desktop's speech service with the user's default voice,
// rate and volume. Calls are made on the UI thread; the event handler is called
// on the UI thread.
#include <cstdint>
#include <functional>
#include <string>

namespace kalvera {

// Flags of Speak.
inline constexpr std::uint32_t kSpeakAsync = 1;
inline constexpr std::uint32_t kSpeakPurgeBeforeSpeak = 2;
inline constexpr std::uint32_t kSpeakIsXml = 8;
// Every event the voice can report.
inline constexpr std::uint32_t kAllSystemVoiceEvents = 33790;

enum class SystemVoiceEvent { kStartStream, kEndStream };

class SystemVoice {
 public:
  virtual ~SystemVoice() = default;
  // The first use connects to the service; throws when it cannot be reached.
  virtual void SetEventInterests(std::uint32_t interests) = 0;
  // Returns at once. kSpeakIsXml reads the text as markup; kSpeakPurgeBeforeSpeak
  // discards what is queued or spoken first (an EndStream follows). Throws on failure.
  virtual void Speak(const std::string& text, std::uint32_t flags) = 0;
  // Called on the UI thread for StartStream and EndStream.
  void SetEventHandler(std::function<void(SystemVoiceEvent)> handler) { handler_ = std::move(handler); }

 protected:
  void Deliver(SystemVoiceEvent event) const {
    if (handler_) handler_(event);
  }

 private:
  std::function<void(SystemVoiceEvent)> handler_;
};

}  // namespace kalvera

#include "speech/system_voice_session.h"

#include <memory>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "platform/cp1250.h"
#include "platform/message_pump.h"
#include "platform/tts/null_engines.h"
#include "platform/tts/speech_engines.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "speech/speech_wait_limit.h"

namespace kalvera {

namespace {

// The system voice, created and connected at its first use.

std::string SpeechServiceMissingText() {
  switch (LanguageBase) {
    case 2000:
      return "The speech service (speech-dispatcher) is not available. The system voice will not speak.";
    case 3000:
      return Utf8ToCp1250("Služba reči (speech-dispatcher) nie je dostupná. Systémový hlas nebude hovoriť.");
    default:
      return Utf8ToCp1250("Služba řeči (speech-dispatcher) není dostupná. Systémový hlas nebude mluvit.");
  }
}

void HandleSystemVoiceEvent(SystemVoiceEvent event) {
  if (event == SystemVoiceEvent::kStartStream) {
    voice5StartStream();
  } else {
    voice5EndStream();
  }
}

SystemVoice& Voice5() {
  ConnectSystemVoice();
  return *Session().voice5;
}

// The system voice when the service cannot speak: silent, its speech ends at once.
void UseNullSystemVoice() {
  Session().voice5 = CreateNullSystemVoice();
  Session().voice5->SetEventHandler(HandleSystemVoiceEvent);
  Session().voice5_connected = true;
  Session().voice5_silent = true;
  ShowMessage(SpeechServiceMissingText());
}

// The next use connects anew, to the service as it is now (one that died may
// have been started again).
void ReconnectSystemVoice() {
  Session().voice5.reset();
  Session().voice5_connected = false;
  Session().voice5_silent = false;
}

// System-voice waits that ran out in a row: after the first the service is
// connected anew, after the second it is given up.

}  // namespace

// A service that died since the last line gets one new connection; when that
// fails too, the null voice speaks from then on.
void SystemVoiceSpeak(const std::string& text, std::uint32_t flags) {
  try {
    Voice5().Speak(text, flags);
    return;
  } catch (const std::exception&) {
    ReconnectSystemVoice();
  }
  try {
    Voice5().Speak(text, flags);
  } catch (const std::exception&) {
    UseNullSystemVoice();
    Voice5().Speak(text, flags);
  }
}

void SystemVoiceWait(std::size_t bytes) {
  if (WaitWhileAtMost([] { return Sapi5Speaking; }, SpeechWaitLimitMs(bytes))) {
    Session().system_voice_timeouts = 0;
    return;
  }
  Sapi5Speaking = false;
  if (++Session().system_voice_timeouts == 1) {
    ReconnectSystemVoice();
  } else {
    UseNullSystemVoice();
  }
}

bool ConnectSystemVoice() {
  if (!Session().voice5) {
    Session().voice5 = Engines().CreateSystemVoice();
    Session().voice5->SetEventHandler(HandleSystemVoiceEvent);
  }
  if (Session().voice5_connected) return true;
  Session().voice5_connected = true;  // one try: the message is said once
  try {
    Session().voice5->SetEventInterests(kAllSystemVoiceEvents);
    return true;
  } catch (const std::exception&) {
    UseNullSystemVoice();
    return false;
  }
}

void voice5StartStream() { Sapi5Speaking = true; }
void voice5EndStream() { Sapi5Speaking = false; }

void ReleaseSystemVoice() {
  ReconnectSystemVoice();
  Session().system_voice_timeouts = 0;
}

void RestSystemVoiceWhileUnused() {
  // The silent stand-in stays: connecting again would say the message again.
  if (UseSapi5 || !Session().voice5 || Session().voice5_silent) return;
  ReleaseSystemVoice();
}

}  // namespace kalvera

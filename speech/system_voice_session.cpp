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
#include "speech/speech_wait_limit.h"

namespace kalvera {

namespace {

// The system voice, created and connected at its first use.
std::unique_ptr<SystemVoice> voice5;
bool voice5_connected = false;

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
  return *voice5;
}

// The system voice when the service cannot speak: silent, its speech ends at once.
void UseNullSystemVoice() {
  voice5 = CreateNullSystemVoice();
  voice5->SetEventHandler(HandleSystemVoiceEvent);
  voice5_connected = true;
  ShowMessage(SpeechServiceMissingText());
}

// The next use connects anew, to the service as it is now (one that died may
// have been started again).
void ReconnectSystemVoice() {
  voice5.reset();
  voice5_connected = false;
}

// System-voice waits that ran out in a row: after the first the service is
// connected anew, after the second it is given up.
int system_voice_timeouts = 0;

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
    system_voice_timeouts = 0;
    return;
  }
  Sapi5Speaking = false;
  if (++system_voice_timeouts == 1) {
    ReconnectSystemVoice();
  } else {
    UseNullSystemVoice();
  }
}

bool ConnectSystemVoice() {
  if (!voice5) {
    voice5 = Engines().CreateSystemVoice();
    voice5->SetEventHandler(HandleSystemVoiceEvent);
  }
  if (voice5_connected) return true;
  voice5_connected = true;  // one try: the message is said once
  try {
    voice5->SetEventInterests(kAllSystemVoiceEvents);
    return true;
  } catch (const std::exception&) {
    UseNullSystemVoice();
    return false;
  }
}

void voice5StartStream() { Sapi5Speaking = true; }
void voice5EndStream() { Sapi5Speaking = false; }

void ReleaseSystemVoice() {
  voice5.reset();
  voice5_connected = false;
  system_voice_timeouts = 0;
}

}  // namespace kalvera

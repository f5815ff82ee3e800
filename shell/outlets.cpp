#include "shell/outlets.h"

#include "host/host.h"
#include "outlets/braille_display/brlapi_display.h"
#include "speech/speech_outlet.h"

namespace kalvera {

void ConnectOutlets(Outlet* screen_view) {
  static SpeechOutlet speech;
  Host& host = TheHost();
  host.voices.Install(&speech);
  host.outlets.Clear();
  // The screen first: a display shows the text before speech waits for it.
  host.outlets.Add(screen_view);
  host.outlets.Add(BrailleDisplayOutlet());
  host.outlets.Add(&speech);
}

}  // namespace kalvera

#include "shell/display_commands.h"

#include "base/display_look.h"
#include "base/display_settings.h"
#include "base/display_texts.h"
#include "input/key_handlers.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {

// The new size is shown before it is stored: a file that cannot be written
// is reported, and the player can read the screen meanwhile. The whole look
// is stored, so the colours taken from the desktop stay with the new size.
void ZoomTo(int percent) {
  CutSpeechAndSound();
  Display.SetZoom(percent);
  SaveDisplayLook(Display.Look());
  SpeakNoWait(ZoomAnnouncement(percent));
}

}  // namespace

void ZoomInCommand() { ZoomTo(ZoomStepUp(Display.Look().zoom_percent)); }

void ZoomOutCommand() { ZoomTo(ZoomStepDown(Display.Look().zoom_percent)); }

void NormalSizeCommand() { ZoomTo(kNormalZoom); }

void NextSchemeCommand() {
  CutSpeechAndSound();
  const ColourScheme scheme = NextScheme(Display.Look().scheme);
  Display.SetScheme(scheme);
  SaveDisplayLook(Display.Look());
  SpeakNoWait(SchemeName(scheme));
}

}  // namespace kalvera

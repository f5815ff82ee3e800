#pragma once
// What the voice dialog does, apart from its widgets: its captions, its
// announcements, the change steps of the three attributes and the Voice command.
// The dialog (speech/voice_dialog) calls these from its handlers.
#include <functional>
#include <string>

namespace kalvera {

// The captions set at the dialog's creation, Windows-1250, "&" included.
struct VoiceDialogCaptions {
  std::string title;
  std::string voicestatic;
  std::string pitchstatic;
  std::string speedstatic;
  std::string volumestatic;
  std::string vyberhlasbitbtn;
  std::string closebitbtn;
};
extern VoiceDialogCaptions& VoiceDialogTexts;  // a part of the speech session

// Set once the opening announcement has been made, cleared when the dialog closes.
extern bool& VoiceDialogAnnounced;  // a part of the speech session

// Whether the dialog is the active window; the dialog installs its own test.
void SetVoiceDialogActiveTest(std::function<bool()> is_active);
bool VoiceDialogIsActive();

// The dialog's creation: connects the system voice (a missing speech service is
// said in a message and the creation goes on), creates the notify sink, sets the
// captions, reads VoiceAllowed, fills the voice list, sets WordSeparators.
void VoiceDialogFormCreate();

// The highlight of the voice list changed (the user, or the program after it highlighted).
void voicelistClick();
// The change steps: run whenever a track bar's position changes.
void pitchtbChange();
void speedtbChange();
void volumetbChange();
// Focus entered a control.
void voicelistEnter();
void pitchtbEnter();
void speedtbEnter();
void volumetbEnter();
void vyberhlasbitbtnEnter();
void closebitbtnEnter();
// Once per opening, with the dialog on screen and the list focused.
void VoiceDialogFormActivate();
void VoiceDialogFormClose();

// The Voice command: show_modally shows the dialog with the voice list focused
// and returns whether it closed with OK; main_window_caption is spoken on Cancel.
void RunVoiceCommand(const std::function<bool()>& show_modally, const std::string& main_window_caption);

}  // namespace kalvera

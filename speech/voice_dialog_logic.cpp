/*
 * Implements the voice dialog's behaviour apart from its widgets. Entering a control speaks its
 * caption, and for a track bar its position too. Changing an attribute resets the chosen voice and
 * injects an engine tag. The Voice command prepares the voice, runs the dialog modally, then saves
 * and reloads the settings or speaks the main window's title. Speech from handlers is mostly
 * limited to times when the dialog is active, as the test the dialog installs decides.
 */
#include "speech/voice_dialog_logic.h"

#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "runtime/machine_state.h"
#include "speech/chosen_voice_session.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "speech/system_voice_session.h"
#include "speech/voice_models.h"

namespace kalvera {

namespace {

// The reset of the announcements: the central's AudioReset, only while the user acts.
void ResetIfActive() {
  if (VoiceDialogIsActive()) ResetChosenVoice();
}

// The tag is built from the position times the factor. Example: volume at position 10 with factor
// 256 gives "\Vol=2560\"; pitch and speed pass their position unchanged.
void AttributeChanged(const AttributeSetting& setting, const char* tag_name, int engine_factor) {
  // The reset runs even when the dialog is not active, unlike ResetIfActive.
  ResetChosenVoice();
  InjectTextTag(std::string("\\") + tag_name + "=" + std::to_string(setting.Position() * engine_factor) + "\\");
  // The new position is said only while the dialog is the active window.
  if (VoiceDialogIsActive()) SpeakAndWait(std::to_string(setting.Position()));
}

void AttributeEnter(const AttributeSetting& setting, const std::string& label) {
  ResetIfActive();
  SpeakAndWait(label + " " + std::to_string(setting.Position()));
}

std::string VoiceLabelAndName() {
  const int highlighted = VoiceList.Highlighted();
  // With no highlight (-1), only the label is said.
  if (highlighted < 0) return VoiceDialogTexts.voicestatic;
  return VoiceDialogTexts.voicestatic + " " + VoiceList.Name(highlighted);
}

}  // namespace

void SetVoiceDialogActiveTest(std::function<bool()> is_active) { Session().dialog_active_test = std::move(is_active); }
// This is false while no test is installed, for example before the dialog exists or after it is
// destroyed.
bool VoiceDialogIsActive() { return Session().dialog_active_test && Session().dialog_active_test(); }

void VoiceDialogFormCreate() {
  ConnectSystemVoice();
  CreateNotifySink();
  // Text ids 11 to 17 fill the captions in member order, from title to closebitbtn.
  VoiceDialogTexts = {LocalText(11), LocalText(12), LocalText(13), LocalText(14),
                      LocalText(15), LocalText(16), LocalText(17)};
  PitchSetting.SetChangeStep(pitchtbChange);
  SpeedSetting.SetChangeStep(speedtbChange);
  VolumeSetting.SetChangeStep(volumetbChange);
  VoiceAllowed = ReadVoiceAllowed();
  // The list is filled only when voice use is allowed; otherwise it stays empty.
  if (VoiceAllowed) FillVoiceList();
  WordSeparators = kWordSeparators;
}

void voicelistClick() {
  // Without an enumerator there are no modes to take, so a change of highlight does nothing.
  if (!HasVoiceEnumerator()) return;
  ResetIfActive();
  TakeHighlightedMode();
  if (VoiceDialogIsActive() && VoiceList.Highlighted() >= 0) SpeakAndWait(VoiceList.HighlightedName());
}

void pitchtbChange() { AttributeChanged(PitchSetting, "Pit", 1); }
void speedtbChange() { AttributeChanged(SpeedSetting, "Spd", 1); }
void volumetbChange() { AttributeChanged(VolumeSetting, "Vol", 256); }

void voicelistEnter() {
  // Nothing is said until the opening announcement, which names the list itself, so focus reaching
  // the list as the dialog shows is not said twice.
  if (!VoiceDialogAnnounced) return;
  ResetIfActive();
  SpeakAndWait(VoiceLabelAndName());
}

void pitchtbEnter() { AttributeEnter(PitchSetting, VoiceDialogTexts.pitchstatic); }
void speedtbEnter() { AttributeEnter(SpeedSetting, VoiceDialogTexts.speedstatic); }
void volumetbEnter() { AttributeEnter(VolumeSetting, VoiceDialogTexts.volumestatic); }

void vyberhlasbitbtnEnter() {
  ResetIfActive();
  SpeakAndWait(VoiceDialogTexts.vyberhlasbitbtn);
}

void closebitbtnEnter() {
  ResetIfActive();
  SpeakAndWait(VoiceDialogTexts.closebitbtn);
}

void VoiceDialogFormActivate() {
  SpeakAndWait(VoiceDialogTexts.title);
  SpeakAndWait(VoiceLabelAndName());
  // This is set only after both texts were said; voicelistEnter stays silent until then.
  VoiceDialogAnnounced = true;
}

void VoiceDialogFormClose() { VoiceDialogAnnounced = false; }

void RunVoiceCommand(const std::function<bool()>& show_modally, const std::string& main_window_caption) {
  // When voice is not allowed, a message is shown instead of the dialog, and PrepareVoice is not
  // run.
  if (!VoiceAllowed) {
    ShowMessage(LocalText(18));
    return;
  }
  PrepareVoice();
  // On OK the settings are saved and read back, then text 19 is spoken.
  if (show_modally()) {
    SaveVoiceSettings();
    LoadVoiceSettings();
    SpeakAndWait(LocalText(19));
  } else {
    SpeakAndWait(main_window_caption);
  }
}

}  // namespace kalvera

/*
 * Manages the chosen voice through the shared Session. InitSpeech creates the audio destination
 * and enumerator, FillVoiceList lists the enumerator's modes into VoiceList, and SelectSapi4Voice
 * makes a central for the selected mode. That central's speed, pitch and volume ranges go into the
 * three attribute settings. LoadVoiceSettings and SaveVoiceSettings move the highlighted name and
 * the three positions between those settings and the stored voice. Speaking, resetting and tag
 * injection go to the central and do nothing when none exists.
 */
#include "speech/chosen_voice_session.h"

#include <QString>
#include <memory>
#include <optional>

#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "platform/cp1250.h"
#include "platform/message_pump.h"
#include "platform/tts/speech_engines.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "speech/speech_wait_limit.h"
#include "speech/tts_notify_sink.h"
#include "speech/voice_dialog_logic.h"
#include "speech/voice_models.h"

namespace kalvera {

namespace {

// Longer mode names are cut to this many bytes.
constexpr std::size_t kModeNameBytes = 262;
constexpr std::uint32_t kAllOnes32 = 0xFFFFFFFF;
constexpr std::uint16_t kAllOnes16 = 0xFFFF;

// Both names go from Windows-1250 to UTF-8 so that Qt also folds the case of accented letters;
// "JAKUB" matches "Jakub".
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(Cp1250ToUtf8(a))
             .compare(QString::fromStdString(Cp1250ToUtf8(b)), Qt::CaseInsensitive) == 0;
}

// Steps 7.1 to 7.3 of a selection for one attribute: the current value, and the
// range found by setting 0 and all ones. Nothing when the engine does not support it.
struct AttributeRange {
  std::uint32_t current = 0;
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 0;
};

// The range is found by probing. The current value is read and written back to test that both
// calls work. Then 0 and all ones are set and read back, giving the values the engine clamped them
// to, and the current value is restored. Only the first get and set are checked for
// kNotImplemented.
template <typename Value, typename Get, typename Set>
std::optional<AttributeRange> ReadRange(Get get, Set set, Value all_ones) {
  Value current = 0;
  if (get(current) == AttributeResult::kNotImplemented) return std::nullopt;
  if (set(current) == AttributeResult::kNotImplemented) return std::nullopt;
  Value minimum = 0;
  Value maximum = 0;
  set(Value{0});
  get(minimum);
  set(all_ones);
  get(maximum);
  set(current);
  return AttributeRange{current, minimum, maximum};
}

void ApplyRange(AttributeSetting& setting, const AttributeRange& range) {
  setting.SetMaximum(range.maximum);
  setting.SetMinimum(range.minimum);
  setting.SetPosition(range.current);
  // A tenth of the range, computed in 64 bits: a range of 50 to 250 gives ticks of 20.
  setting.SetTickStep(static_cast<int>((static_cast<std::int64_t>(range.maximum) - range.minimum) / 10));
}

// Of an engine volume only bits 8 to 15 count: 0 to 255.
std::int64_t VolumePosition(std::uint32_t value) { return (value & 0xFFFF) >> 8; }

}  // namespace

void ChosenVoiceWait(std::size_t bytes) {
  // The limit is SpeechWaitLimitMs of the text's byte count; a true result returns at once with
  // nothing dropped.
  if (WaitWhileAtMost([] { return Sapi4Speaking; }, SpeechWaitLimitMs(bytes))) return;
  // An output that stopped taking sound: the speech is dropped.
  Sapi4Speaking = false;
  if (Session().central) Session().central->AudioReset();
}

bool ChosenVoiceSpeak(const std::string& text) {
  if (!Session().central) return false;
  Session().central->TextData(text);
  return true;
}

void InitSpeech() {
  // Everything is released first. If creating the enumerator throws, the audio destination already
  // made is kept.
  Session().central.reset();
  Session().enumerator.reset();
  Session().audio_destination.reset();
  Session().selected_mode.reset();
  try {
    Session().audio_destination = Engines().CreateAudioDestination();
    Session().enumerator = Engines().CreateEnumerator();
  } catch (const std::exception&) {
    // No chosen voices: nothing to say about it here.
  }
}

bool HasVoiceEnumerator() { return Session().enumerator != nullptr; }

void TakeHighlightedMode() {
  if (!Session().enumerator) return;
  Session().enumerator->Reset();
  const int highlighted = VoiceList.Highlighted();
  if (highlighted < 0) return;
  VoiceMode mode;
  // The enumerator only steps forward, so after the reset Next runs highlighted + 1 times:
  // highlighted 2 takes the third record.
  for (int i = 0; i <= highlighted; ++i) Session().enumerator->Next(mode);
  Session().selected_mode = mode;
}

void FillVoiceList() {
  if (!Session().enumerator) return;
  VoiceList.Clear();
  Session().enumerator->Reset();
  VoiceMode mode;
  while (Session().enumerator->Next(mode)) {
    // Cut at the first NUL, or kept whole when there is none, then limited to kModeNameBytes.
    std::string name = mode.mode_name.substr(0, mode.mode_name.find('\0'));
    if (name.size() > kModeNameBytes) name.resize(kModeNameBytes);
    VoiceList.Append(name);
  }
  if (VoiceList.Count() == 0) return;
  int preselected = 0;
  for (int i = 0; i < VoiceList.Count(); ++i) {
    // The first entry that matches "Jakub" exactly, case included, wins; otherwise entry 0 is
    // used.
    if (VoiceList.Name(i) == "Jakub") {
      preselected = i;
      break;
    }
  }
  VoiceList.SetHighlighted(preselected);
  // Runs the list's click handler for the preselected entry, as a user's click would.
  voicelistClick();
}

void SelectSapi4Voice() {
  if (!Session().enumerator || !Session().selected_mode) return;
  // The old central's sink registration is undone before that central is dropped.
  if (VoiceReady && Session().central) Session().central->UnRegister(Session().registration_key);
  Session().central.reset();
  Session().central = Session().enumerator->Select(Session().selected_mode->mode_id, *Session().audio_destination);
  VoiceReady = true;

  ChosenVoiceCentral& voice = *Session().central;
  if (const auto speed = ReadRange<std::uint32_t>([&](std::uint32_t& v) { return voice.SpeedGet(v); },
                                                  [&](std::uint32_t v) { return voice.SpeedSet(v); }, kAllOnes32))
    ApplyRange(SpeedSetting, *speed);
  if (const auto pitch = ReadRange<std::uint16_t>([&](std::uint16_t& v) { return voice.PitchGet(v); },
                                                  [&](std::uint16_t v) { return voice.PitchSet(v); }, kAllOnes16))
    ApplyRange(PitchSetting, *pitch);
  if (const auto volume = ReadRange<std::uint32_t>([&](std::uint32_t& v) { return voice.VolumeGet(v); },
                                                   [&](std::uint32_t v) { return voice.VolumeSet(v); }, kAllOnes32)) {
    // Volume positions are bits 8 to 15 of the engine value, so 0xFFFFFFFF gives 255; no tick step
    // is set for volume.
    VolumeSetting.SetMaximum(VolumePosition(volume->maximum));
    VolumeSetting.SetMinimum(VolumePosition(volume->minimum));
    VolumeSetting.SetPosition(VolumePosition(volume->current));
  }
  // All three are enabled, even for an attribute whose range could not be read.
  for (AttributeSetting* setting : {&PitchSetting, &SpeedSetting, &VolumeSetting}) setting->SetEnabled(true);

  // The sink is created once and registered again with each new central.
  if (!Session().notify_sink) CreateNotifySink();
  Session().registration_key = Session().central->Register(Session().notify_sink);
}

void SaveVoiceSettings() {
  SaveStoredVoice(
      {VoiceList.HighlightedName(), PitchSetting.Position(), SpeedSetting.Position(), VolumeSetting.Position()});
}

void LoadVoiceSettings() {
  if (!VoiceAllowed) return;
  const std::optional<StoredVoice> stored = ReadStoredVoice();
  // With no stored voice or an empty name, VoiceReady is left as it was, which PrepareVoice then
  // checks.
  if (!stored || stored->person.empty()) return;
  int found = -1;
  for (int i = 0; i < VoiceList.Count() && found < 0; ++i)
    if (SameNameIgnoringCase(VoiceList.Name(i), stored->person)) found = i;
  if (found < 0) {
    ShowMessage(LocalText(43) + " " + stored->person);
    EndProcessNow(0);
  }
  VoiceList.SetHighlighted(found);
  voicelistClick();
  SelectSapi4Voice();
  // Applied after SelectSapi4Voice, which sets each position to the engine's current value.
  PitchSetting.SetPosition(stored->pitch);
  SpeedSetting.SetPosition(stored->speed);
  VolumeSetting.SetPosition(stored->volume);
}

void PrepareVoice() {
  if (VoiceAllowed) LoadVoiceSettings();
  // If no voice is ready yet, the highlighted voice is selected and saved. The second load then
  // highlights that voice again and applies the positions just saved.
  if (!VoiceReady && VoiceAllowed) {
    SelectSapi4Voice();
    SaveVoiceSettings();
    LoadVoiceSettings();
  }
}

bool HasTtsCentral() { return Session().central != nullptr; }

void ResetChosenVoice() {
  if (Session().central) Session().central->AudioReset();
}

void InjectTextTag(const std::string& tag) {
  if (Session().central) Session().central->Inject(tag);
}

void CreateNotifySink() { Session().notify_sink = std::make_shared<TTTSNotifySink>(); }

void ReleaseChosenVoice() {
  // Unlike InitSpeech, this also drops the notify sink and clears the registration key.
  Session().central.reset();
  Session().enumerator.reset();
  Session().audio_destination.reset();
  Session().selected_mode.reset();
  Session().notify_sink.reset();
  Session().registration_key = 0;
}

}  // namespace kalvera

// The settings file as the program reads it at start and as the dialogs read
// it, from any bytes; then every setting written back and read again must come
// back as it was, whatever else the file holds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

#include "fuzz/scratch_file.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"

namespace {

struct ReadState {
  std::int32_t language = 0;
  bool voice_allowed = false;
  bool machine_sounds = false;
  std::int32_t sound_volume = 0;
  bool braille_keys = false;
  bool sapi5 = false;
  std::optional<kalvera::StoredVoice> voice;

  bool operator==(const ReadState& other) const {
    const bool same_voice = voice.has_value() == other.voice.has_value() &&
                            (!voice || (voice->person == other.voice->person && voice->pitch == other.voice->pitch &&
                                        voice->speed == other.voice->speed && voice->volume == other.voice->volume));
    return language == other.language && voice_allowed == other.voice_allowed &&
           machine_sounds == other.machine_sounds && sound_volume == other.sound_volume &&
           braille_keys == other.braille_keys && sapi5 == other.sapi5 && same_voice;
  }
};

ReadState ReadEverything() {
  using namespace kalvera;
  ReadLanguage();
  ReadSettings();
  ReadState state;
  state.language = LanguageBase;
  state.voice_allowed = VoiceAllowed;
  state.machine_sounds = MachineSounds;
  state.sound_volume = SoundVolume;
  state.braille_keys = BrailleKeys;
  state.sapi5 = ReadSapi5Switch();
  state.voice = ReadStoredVoice();
  fuzz::Check(state.voice_allowed == ReadVoiceAllowed(), "the voice dialog reads another speech switch");
  fuzz::Check(state.sound_volume >= -10000 && state.sound_volume <= 0, "sound volume outside -10000..0");
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalvera;
  SetSettingsFileNameOverride(fuzz::WriteScratchFile("kalvera.ini", data, size));
  const ReadState read = ReadEverything();

  // Written back in the order the program writes them.
  try {
    SaveLanguage();
    SaveSettings();
    SaveSapi5Switch(read.sapi5);
    if (read.voice) SaveStoredVoice(*read.voice);
  } catch (const std::exception&) {
    fuzz::Fail("a setting could not be written to a writable folder");
  }
  // A voice name read with a CR inside it is written with a blank there.
  ReadState expected = read;
  if (expected.voice) expected.voice->person = fuzz::ValueAsRead(expected.voice->person);
  if (expected.voice && expected.voice->person.empty()) expected.voice.reset();
  fuzz::Check(ReadEverything() == expected, "a setting written back reads differently");
  return 0;
}

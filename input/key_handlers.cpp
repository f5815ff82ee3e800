#include "input/key_handlers.h"

#include "base/shared_state.h"
#include "host/host.h"
#include "input/braille.h"
#include "input/key_mapping.h"
#include "input/key_state.h"
#include "review/review_session.h"
#include "runtime/machine_state.h"
#include "runtime/primitives.h"
#include "runtime/ram_image.h"
#include "runtime/sound_statements.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {

constexpr std::uint8_t kArrowBase = 128;
constexpr std::uint8_t kUpBit = 1, kDownBit = 2, kLeftBit = 4, kRightBit = 8;
constexpr std::uint8_t kShiftAdds = 16, kSpaceAdds = 32;

std::string Byte(int value) { return std::string(1, static_cast<char>(static_cast<std::uint8_t>(value))); }

// Alt+F4: saves the memory image and ends at once, from inside any wait. When
// "ram.dat" cannot be written the error stops it and the program goes on.
void EndByAltF4() {
  SaveRamImage();
  FreeSoundObjects();
  EndProcessNow(0);
}

void ArrowKeyDown(int key, KeyModifiers shift) {
  // The arrow being pressed counts as held even if the key state missed it.
  const auto held = [key](int arrow) { return key == arrow || KeyHeld(arrow); };
  const bool space = KeyHeld(vk::kSpace);
  const std::uint8_t base = ArrowCode(held(vk::kUp), held(vk::kDown), held(vk::kLeft), held(vk::kRight), false, false);
  KeyBuffer = Byte(base);
  const bool up_or_down_alone = base == kArrowBase + kUpBit || base == kArrowBase + kDownBit;
  if (up_or_down_alone && !shift.shift && !space && ProgramStarted) {
    OpenScreenReview();  // modal; empties KeyBuffer when it opens
    return;
  }
  if (shift.shift) KeyBuffer = Byte(static_cast<std::uint8_t>(KeyBuffer[0]) + kShiftAdds);
  if (space) KeyBuffer = Byte(static_cast<std::uint8_t>(KeyBuffer[0]) + kSpaceAdds);
}

}  // namespace

std::uint8_t ArrowCode(bool up, bool down, bool left, bool right, bool shift, bool space) {
  int code = kArrowBase;
  if (up) code += kUpBit;
  if (down) code += kDownBit;
  if (left) code += kLeftBit;
  if (right) code += kRightBit;
  if (shift) code += kShiftAdds;
  if (space) code += kSpaceAdds;
  return static_cast<std::uint8_t>(code);
}

void CutSpeechAndSound() {
  StopSpeech();
  if (SoundPlaying) EndSoundWait();
}

void FormKeyDown(int key, KeyModifiers shift) {
  if (BrailleKeys) BrailleChord.clear();
  CutSpeechAndSound();
  // Ctrl+Break and Ctrl+C stop a program from source; the game reads no such request.
  if (shift.ctrl && (key == vk::kPause || key == vk::kCancel || key == 'C')) Machine().stop_requested = true;
  switch (key) {
    case vk::kBack:
    case vk::kF6:
      KeyBuffer = Byte(shift.shift ? 25 : 8);
      break;
    case vk::kReturn:
    case vk::kF8:
      KeyBuffer = Byte(13);
      break;
    case vk::kShift:
    case vk::kControl:
    case vk::kMenu:
      KeyBuffer.clear();
      break;
    case vk::kEscape:
      KeyBuffer = Byte(27);
      break;
    case vk::kF7:
      KeyBuffer = Byte(7);
      break;
    // As a terminal's Ctrl+A and Ctrl+E: the start and the end of a typed line.
    case vk::kHome:
      KeyBuffer = Byte(1);
      break;
    case vk::kEnd:
      KeyBuffer = Byte(5);
      break;
    case vk::kF4:
      if (shift.alt) EndByAltF4();
      break;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
      ArrowKeyDown(key, shift);
      break;
    default:
      break;
  }
}

void FormKeyPress(char key) {
  TypedChar = std::string(1, key);
  if (BrailleKeys) CaptureChord();
}

void FormKeyUp(int key, KeyModifiers /*shift*/) {
  if (BrailleKeys) {
    // The other keys of a chord come up after the first one has typed it:
    // they leave its text for the program, which may not have looked yet.
    if (BrailleChord.empty() && IsChordKey(key)) {
      TypedChar.clear();
      return;
    }
    TypedChar = ChordToText(BrailleChord);
    BrailleChord.clear();
  }
  if (key >= vk::kSpace) KeyBuffer = TypedChar;
  // Shift, Ctrl or Alt let go before the letter it shaped (a capital typed
  // quickly) must not lose the letter: it is delivered when its own key comes up.
  const bool modifier = key == vk::kShift || key == vk::kControl || key == vk::kMenu;
  if (!modifier || BrailleKeys) TypedChar.clear();
}

}  // namespace kalvera

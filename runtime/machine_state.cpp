#include "runtime/machine_state.h"

#include "base/main_menu.h"
#include "host/screen_lines.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"

namespace kalvera {

std::string KeyBuffer;
std::string TypedChar;
std::array<std::uint8_t, kRamSize> MachineRam{};
bool ProgramStarted = false;
Stack ReturnStack = nullptr;
std::int32_t ReturnCode = 0;
std::string BrailleChord;
std::string BraillePrefix;
bool ReviewAtEdge = false;
std::string WordSeparators;

void ResetMachineState() {
  KeyBuffer.clear();
  TypedChar.clear();
  MachineRam.fill(0);
  ProgramStarted = false;
  StackInit(ReturnStack);
  ReturnCode = 0;
  BrailleChord.clear();
  BraillePrefix.clear();
  ReviewAtEdge = false;
  WordSeparators.clear();
  MainMenu.Reset();
  Screen().Reset();
  scrcursor.setrow(0);
  scrcursor.setcol(0);
  PrintSeparator = 0;
  SoundPlaying = false;
  LastWaveSet = 1;
  LastDuration = 1;
}

}  // namespace kalvera

/*
 * Holds the single MachineState object and binds each global reference name to one of its fields,
 * so every user of KeyBuffer, MachineRam and the rest works on that one object.
 */
#include "runtime/machine_state.h"

#include "host/screen_lines.h"
#include "runtime/sound_statements.h"

namespace kalvera {

namespace {
MachineState the_machine;
}  // namespace

MachineState& Machine() { return the_machine; }

// These references stay valid across ResetMachineState because it assigns to the_machine and never
// recreates the object.
std::string& KeyBuffer = the_machine.key_buffer;
std::string& TypedChar = the_machine.typed_char;
std::array<std::uint8_t, kRamSize>& MachineRam = the_machine.ram;
bool& ProgramStarted = the_machine.program_started;
Stack& ReturnStack = the_machine.return_stack;
std::int32_t& ReturnCode = the_machine.return_code;
std::string& WordSeparators = the_machine.word_separators;
tscrcursor& scrcursor = the_machine.cursor;
std::uint8_t& PrintSeparator = the_machine.print_separator;
bool& SoundPlaying = the_machine.sound_playing;
std::uint8_t& LastWaveSet = the_machine.last_wave_set;
std::int32_t& LastDuration = the_machine.last_duration;

void ResetMachineState() {
  // Must come before the assignment: a fresh MachineState sets return_stack to nullptr, and the
  // nodes would then be unreachable.
  StackInit(the_machine.return_stack);  // releases the nodes left on it
  the_machine = MachineState{};
  Screen().Reset();
}

}  // namespace kalvera

#pragma once
// The machine's state: what a run of the built-in program changes, the screen
// cursor and what the sound statements and RND keep. It has one owner, the
// MachineState object, and one reset; the design's names (KeyBuffer,
// MachineRam, ...) stay as names of its parts.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/screen.h"
#include "runtime/stack.h"

namespace kalvera {

inline constexpr std::size_t kRamSize = 65536;

struct MachineState {
  std::string key_buffer;  // the key latch, Windows-1250 bytes
  std::string typed_char;  // the character typed since the last key release
  std::array<std::uint8_t, kRamSize> ram{};
  bool program_started = false;  // set by the first Start, never cleared
  Stack return_stack = nullptr;
  std::int32_t return_code = 0;  // taken by the last RETURN
  // The characters that end a word in the review: empty until the voice
  // dialog's creation sets them.
  std::string word_separators;
  tscrcursor cursor;
  std::uint8_t print_separator = 0;
  bool sound_playing = false;      // a SOUND waits for its duration
  std::uint8_t last_wave_set = 1;  // the wave set of the last SOUND (1 at start and after Start)
  std::int32_t last_duration = 1;  // its duration in ms (likewise 1)
  double last_rnd = 0.0;           // kept for RND(0)
  bool ram_image_loaded = false;   // "ram.dat" was loaded (or the first run began with zeros)
  bool stop_requested = false;     // Ctrl+Break or Ctrl+C asked a program from source to stop
};

MachineState& Machine();

extern std::string& KeyBuffer;
extern std::string& TypedChar;
extern std::array<std::uint8_t, kRamSize>& MachineRam;
extern bool& ProgramStarted;
extern Stack& ReturnStack;
extern std::int32_t& ReturnCode;
extern std::string& WordSeparators;
inline constexpr char kWordSeparators[] = "\r ,";

// The machine as at start, its screen's text emptied to 24 lines (tests call
// it before each test). Nothing of another owner changes.
void ResetMachineState();

}  // namespace kalvera

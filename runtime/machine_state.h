#pragma once
// The machine's state: what a run of the built-in program changes and what
// the keyboard and the review keep between keys. ResetMachineState puts all of
// it back as at start (tests call it before each test); the screen, its cursor
// and the sound statements' state are reset with it.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/stack.h"

namespace kalvera {

inline constexpr std::size_t kRamSize = 65536;

extern std::string KeyBuffer;  // the key latch, Windows-1250 bytes
extern std::string TypedChar;  // the character typed since the last key release
extern std::array<std::uint8_t, kRamSize> MachineRam;
extern bool ProgramStarted;  // set by the first Start, never cleared
extern Stack ReturnStack;
extern std::int32_t ReturnCode;  // taken by the last RETURN
// The Braille dot keys held together so far, and the prefix waiting for its character.
extern std::string BrailleChord;
extern std::string BraillePrefix;
// The previous key release in the review already found the caret at an edge.
extern bool ReviewAtEdge;
// The characters that end a word in the review: empty until the voice dialog's
// creation sets them.
extern std::string WordSeparators;
inline constexpr char kWordSeparators[] = "\r ,";

void ResetMachineState();

}  // namespace kalvera

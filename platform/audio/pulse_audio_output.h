#pragma once
// The output on libpulse's asynchronous API (PulseAudio, or PipeWire's
// PulseAudio server). Unlike SDL it can rest: after a short while with nothing
// to play the stream is closed, so neither the program nor the server does any
// work while the game waits for a key (a corked stream would still hold the
// server to its small latency). A stop empties the
// server's buffer, so that a key silences speech at once. libpulse types stay
// inside pulse_audio_output.cpp.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace kalvera {

// How long the mixer must have had nothing to play before the stream rests.
// Longer than the pauses inside a sentence and between the parts of what is
// said after one key (so that speech does not cork and uncork in every pause),
// short enough that the server rests at once while the game waits for a key.
// Resting is cheap: the stream opens again while the next speech is
// synthesised, in a round trip to the server.
inline constexpr int kPulseIdleMs = 250;

// nullptr when no server answers within a short limit; why_not then says why.
std::unique_ptr<AudioOutput> OpenPulseOutput(Mixer& mixer, int buffer_frames, std::string* why_not);

}  // namespace kalvera

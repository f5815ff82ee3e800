#pragma once
// The system voice on the speech service: connected at its first use, one new
// connection when the service died, and given up for a silent voice (with a
// message) when that fails too or when two waits in a row ran out. UI thread only.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvera {

// The system voice's first use: connects it. When the speech service cannot be
// reached a message says so, and the system voice stays silent from then on
// (its texts still end at once, so no wait hangs). Returns whether it connected.
bool ConnectSystemVoice();
// The system voice's events.
void voice5StartStream();
void voice5EndStream();

// Hands the text to the system voice with the engine's flags.
void SystemVoiceSpeak(const std::string& text, std::uint32_t flags);
// Waits until the texts were said, or gives up after the time limit of that
// many bytes of text.
void SystemVoiceWait(std::size_t bytes);
// Drops the connection and forgets the waits that ran out.
void ReleaseSystemVoice();
// While the chosen voice speaks, the connection is dropped: a speech service
// that nobody else uses then ends, and with it the sound stream it keeps open.
// The system voice's next use connects again.
void RestSystemVoiceWhileUnused();

}  // namespace kalvera

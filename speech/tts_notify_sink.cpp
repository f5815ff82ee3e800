/*
 * Turns the chosen voice's audio start and stop notices into Sapi4Speaking.
 */
#include "speech/tts_notify_sink.h"

#include "speech/speech_output.h"

namespace kalvera {

void TTTSNotifySink::AudioStart() { Sapi4Speaking = true; }
void TTTSNotifySink::AudioStop() { Sapi4Speaking = false; }

}  // namespace kalvera

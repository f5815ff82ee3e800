#pragma once
// Where the chosen voice's stream is heard: the program's sound output.
#include <memory>

#include "platform/audio/audio_source.h"

namespace kalvera {

// UI thread. The stream is pulled from the next audio buffer on, until detached.
void AttachSpeechStream(const std::shared_ptr<AudioSource>& stream);
void DetachSpeechStream(const std::shared_ptr<AudioSource>& stream);
// Speech is about to come (any thread): the output plays again if it rested.
void WakeSpeechOutput();
// Speech was cut: the output drops what it has queued ahead of the ear.
void DropQueuedSpeechOutput();

}  // namespace kalvera

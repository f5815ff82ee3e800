#include "platform/tts/speech_audio_route.h"

#include "platform/audio/mixer.h"

namespace kalvera {

// The program's mixer plays the stream with the machine's sounds; it lives for
// the whole run, so the stream may come before the sound device opens.
void AttachSpeechStream(const std::shared_ptr<AudioSource>& stream) { MainMixer().AddStream(stream.get()); }
void DetachSpeechStream(const std::shared_ptr<AudioSource>& stream) { MainMixer().RemoveStream(stream.get()); }
void WakeSpeechOutput() { MainMixer().Wake(); }
void DropQueuedSpeechOutput() { MainMixer().DropQueued(); }

}  // namespace kalvera

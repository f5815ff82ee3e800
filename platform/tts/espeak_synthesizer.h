#pragma once
// espeak-ng is not thread-safe and keeps global state: one synthesis thread owns
// it for the whole program. Everything else hands it jobs.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tts/speech_stream.h"

namespace kalvera {

// A voice as espeak-ng lists it (UTF-8 texts).
struct EspeakVoiceInfo {
  std::string name;
  std::string identifier;  // file within espeak-ng's voices folder, e.g. "zlw/cs" or "mb/mb-cz2"
  std::string language;    // the voice's first language, e.g. "cs"
};

// One text to speak into a stream, with the voice's settings at the time it was queued.
struct SynthesisJob {
  std::string utf8_text;
  std::string voice_identifier;
  int rate_wpm = 175;
  int pitch = 50;  // 0..100
  float gain = 1.0f;
  std::shared_ptr<SpeechStream> stream;
  std::uint64_t generation = 0;  // of the stream when queued; a Silence cancels the job
  std::function<void()> on_played;  // runs on the audio thread after its last sample
};

class EspeakSynthesizer {
 public:
  // Starts the thread on first use; the instance lives to the end of the program.
  static EspeakSynthesizer& Instance();
  EspeakSynthesizer(const EspeakSynthesizer&) = delete;
  EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

  // Whether espeak-ng could be initialised.
  bool Available() const { return available_; }
  // Every voice espeak-ng lists, in its order (runs on the synthesis thread).
  std::vector<EspeakVoiceInfo> ListVoices();
  // Queues a job and returns at once.
  void Queue(SynthesisJob job);

 private:
  EspeakSynthesizer();
  void Run();
  void RunOnThread(std::function<void()> task);
  void Synthesize(const SynthesisJob& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool available_ = false;
  int sample_rate_hz_ = 22050;
  std::string current_voice_;
  std::thread thread_;
};

}  // namespace kalvera

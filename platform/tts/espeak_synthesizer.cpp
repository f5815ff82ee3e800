#include "platform/tts/espeak_synthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <future>

#include "platform/audio/audio_source.h"
#include "platform/tts/linear_resampler.h"

namespace kalvera {

namespace {

// Short chunks: the first audio of a text is ready sooner, and a cancel is seen sooner.
constexpr int kChunkMs = 10;

// espeak-ng begins every text with about 50 ms of near silence: it is skipped,
// so the first sound comes that much sooner. A sample louder than this starts the
// text, and a little of what leads up to it is kept.
constexpr int kStartLevel = 328;  // 1 % of full scale
constexpr int kLeadInSamples = 44;  // 2 ms at 22,050 Hz

struct SynthesisContext {
  const SynthesisJob* job = nullptr;
  LinearResampler* resampler = nullptr;
  bool started = false;
};

int OnSynthesizedChunk(short* wav, int sample_count, espeak_EVENT* events) {
  auto* context = static_cast<SynthesisContext*>(events->user_data);
  const SynthesisJob& job = *context->job;
  if (job.stream->Generation() != job.generation) return 1;  // silenced: stop synthesizing
  if (wav == nullptr || sample_count <= 0) return 0;
  int first = 0;
  if (!context->started) {
    while (first < sample_count && std::abs(wav[first]) < kStartLevel) ++first;
    if (first == sample_count) return 0;
    context->started = true;
    first = std::max(0, first - kLeadInSamples);
  }
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(sample_count - first) * 3);
  context->resampler->Process(wav + first, static_cast<std::size_t>(sample_count - first), job.gain, samples);
  job.stream->Append(std::move(samples), job.generation);
  return 0;
}

}  // namespace

EspeakSynthesizer& EspeakSynthesizer::Instance() {
  // Never destroyed: the thread may be inside espeak-ng when the program ends.
  static auto* instance = new EspeakSynthesizer();
  return *instance;
}

EspeakSynthesizer::EspeakSynthesizer() {
  thread_ = std::thread([this] { Run(); });
  thread_.detach();
  RunOnThread([this] {
    const int rate_hz = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, 0);
    available_ = rate_hz > 0;
    if (available_) {
      sample_rate_hz_ = rate_hz;
      espeak_SetSynthCallback(OnSynthesizedChunk);
    }
  });
}

void EspeakSynthesizer::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void EspeakSynthesizer::RunOnThread(std::function<void()> task) {
  std::promise<void> done;
  auto finished = done.get_future();
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back([&task, &done] {
      task();
      done.set_value();
    });
  }
  wake_.notify_one();
  finished.wait();
}

std::vector<EspeakVoiceInfo> EspeakSynthesizer::ListVoices() {
  std::vector<EspeakVoiceInfo> voices;
  if (!available_) return voices;
  RunOnThread([&voices] {
    const espeak_VOICE** listed = espeak_ListVoices(nullptr);
    for (; listed != nullptr && *listed != nullptr; ++listed) {
      const espeak_VOICE& voice = **listed;
      // languages: a priority byte, then the language name, repeated; the first counts.
      const char* language = voice.languages != nullptr && voice.languages[0] != 0 ? voice.languages + 1 : "";
      voices.push_back({voice.name != nullptr ? voice.name : "", voice.identifier != nullptr ? voice.identifier : "",
                        language});
    }
  });
  return voices;
}

void EspeakSynthesizer::Queue(SynthesisJob job) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back([this, job = std::move(job)] { Synthesize(job); });
  }
  wake_.notify_one();
}

void EspeakSynthesizer::Synthesize(const SynthesisJob& job) {
  if (!available_ || job.stream->Generation() != job.generation) return;
  if (job.voice_identifier != current_voice_ && espeak_SetVoiceByName(job.voice_identifier.c_str()) == EE_OK)
    current_voice_ = job.voice_identifier;
  if (job.voice_identifier == current_voice_) {
    espeak_SetParameter(espeakRATE, job.rate_wpm, 0);
    espeak_SetParameter(espeakPITCH, job.pitch, 0);
    LinearResampler resampler(sample_rate_hz_, kMixRateHz);
    SynthesisContext context{&job, &resampler};
    espeak_Synth(job.utf8_text.c_str(), job.utf8_text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 &context);
  }
  // Also after a voice that would not load: the text's end must be reported.
  job.stream->AppendMarker(job.on_played, job.generation);
}

}  // namespace kalvera

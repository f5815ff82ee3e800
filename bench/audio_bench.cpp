// Figures of the sound output: its buffer latency, how exactly SOUND keeps its
// duration, and the CPU time a 1000 ms chord costs. Runs on the device SDL
// finds (SDL_AUDIODRIVER=dummy where there is none).
//
//   build/bench/bench_audio [folder holding sounds.dat]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wave_bank_file.h"
#include "runtime/sound_statements.h"
#include "base/shared_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds user and system CPU time of `who` (RUSAGE_SELF or RUSAGE_THREAD) in milliseconds: seconds
// times 1e3 plus microseconds over 1e3, so 1 s and 500 us of user time with no system time gives
// 1000.5.
double CpuMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

// Notes when the device pulls the mixer (adds nothing to the sound).
class PullClock final : public kalvera::AudioSource {
 public:
  // Runs on the thread that pulls the mixer; it leaves `out` untouched and keeps only the pull's
  // time and the frame count of the latest pull.
  void MixInto(float* /*out*/, std::size_t frame_count) override {
    std::lock_guard lock(mutex_);
    pulls_.push_back(Clock::now());
    frames_ = frame_count;
  }
  bool HasQueued() const override { return false; }
  // Hands back a copy taken under the lock, so the caller can read it while pulls keep arriving.
  std::vector<Clock::time_point> Pulls() {
    std::lock_guard lock(mutex_);
    return pulls_;
  }
  std::size_t Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }

 private:
  // Guards pulls_ and frames_, which MixInto writes on the audio thread while the main thread
  // reads them.
  std::mutex mutex_;
  std::vector<Clock::time_point> pulls_;
  std::size_t frames_ = 0;
};

void ReportPulls(PullClock& clock) {
  const auto pulls = clock.Pulls();
  // Three pulls give two gaps, the fewest this report works from.
  if (pulls.size() < 3) {
    std::printf("device pulls: too few to measure\n");
    return;
  }
  std::vector<double> gaps_ms;
  for (std::size_t i = 1; i < pulls.size(); ++i)
    gaps_ms.push_back(std::chrono::duration<double, std::milli>(pulls[i] - pulls[i - 1]).count());
  // Once sorted, the middle element is the median and the last is the longest gap; with four gaps,
  // index 2 is taken.
  std::sort(gaps_ms.begin(), gaps_ms.end());
  std::printf("device pulls %zu frames every %.2f ms (median of %zu), longest gap %.2f ms\n", clock.Frames(),
              gaps_ms[gaps_ms.size() / 2], gaps_ms.size(), gaps_ms.back());
}

void DurationErrors() {
  std::printf("\nSOUND duration error (wall time of the statement minus its duration; target at most 5 ms)\n");
  const std::vector<double> chord = {263, 328, 391, 524};
  for (const int duration_ms : {50, 250, 1000}) {
    // With 10 runs of 50 ms, 10 of 250 ms and 5 of 1000 ms, the loop spends about 0.5 + 2.5 + 5 =
    // 8 s inside SOUND.
    const int runs = duration_ms == 1000 ? 5 : 10;
    std::vector<double> errors;
    for (int i = 0; i < runs; ++i) {
      const auto start = Clock::now();
      kalvera::SOUND(chord, duration_ms, 3);
      // The error is wall time minus the requested duration: a 1000 ms SOUND that returns after
      // 1003.2 ms records +3.2, and a negative value means it returned early.
      errors.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() - duration_ms);
    }
    const double mean = std::accumulate(errors.begin(), errors.end(), 0.0) / errors.size();
    const auto [low, high] = std::minmax_element(errors.begin(), errors.end());
    std::printf("  %4d ms: mean %+.2f ms, min %+.2f ms, max %+.2f ms (%d runs)\n", duration_ms, mean, *low, *high,
                runs);
  }
}

void CpuOfAWait() {
  std::printf("\nCPU during a 1000 ms SOUND of four voices (target under 2%% of the wait)\n");
  // Process CPU also counts the audio thread's mixing, while thread CPU counts only this waiting
  // thread, so both are read before the call.
  const double process_before = CpuMs(RUSAGE_SELF);
  const double thread_before = CpuMs(RUSAGE_THREAD);
  const auto start = Clock::now();
  kalvera::SOUND({263, 328, 391, 524}, 1000, 3);
  const double wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double process_ms = CpuMs(RUSAGE_SELF) - process_before;
  const double thread_ms = CpuMs(RUSAGE_THREAD) - thread_before;
  std::printf("  whole process (waiting thread and mixing): %.2f ms = %.2f%% of %.0f ms\n", process_ms,
              100.0 * process_ms / wall_ms, wall_ms);
  std::printf("  the waiting thread alone:                  %.2f ms = %.2f%%\n", thread_ms,
              100.0 * thread_ms / wall_ms);
}

// What one second of a chord costs the audio thread, rendered offline.
void OfflineMixing() {
  std::printf("\nmixing one second of four voices offline\n");
  kalvera::Mixer mixer;
  // The file name is relative, so it resolves against the folder main made current.
  mixer.SetWaves(kalvera::ReadWaveBankFile("sounds.dat"));
  const std::vector<std::vector<int>> chords = {{263, 328, 391, 524}, {2000, 2000, 2000, 2000}};
  std::vector<float> buffer(kalvera::kOutputBufferFrames);
  for (const auto& chord : chords) {
    for (std::size_t v = 0; v < chord.size(); ++v) {
      // Voice v uses the wave named "snd" + (v + 1) + "3", so the four voices take snd13 to snd43.
      const std::size_t wave = *mixer.Find("snd" + std::to_string(v + 1) + "3");
      mixer.Apply(wave, {true, chord[v] * 64, 0});
      mixer.Play(wave);
    }
    const double before = CpuMs(RUSAGE_THREAD);
    // Integer division gives the number of whole buffers in one second at the mix rate; any
    // remainder of frames is not rendered.
    for (int i = 0; i < kalvera::kMixRateHz / kalvera::kOutputBufferFrames; ++i)
      mixer.Render(buffer.data(), buffer.size());
    std::printf("  %d, %d, %d, %d Hz: %.2f ms of CPU per second of sound\n", chord[0], chord[1], chord[2], chord[3],
                CpuMs(RUSAGE_THREAD) - before);
    // Stops the voices so the next chord's CPU figure covers only its own four voices.
    mixer.StopAll();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The data folder must be current before LoadWaveBank and OfflineMixing read sounds.dat; it
  // comes from the first argument or, failing that, from KALVERA_RUN_DIR.
  QDir::setCurrent(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KALVERA_RUN_DIR));
  kalvera::MachineSounds = true;
  kalvera::SoundVolume = 0;
  kalvera::OpenSoundDevice();
  kalvera::LoadWaveBank();
  std::printf("sound device: %s\n", kalvera::SoundDeviceName().c_str());
  std::printf("output buffer latency: %.2f ms (target at most 12 ms)\n", kalvera::SoundDeviceLatencyMs());

  PullClock clock;
  // The clock is registered before the SOUND measurements so that every pull during them is
  // logged, and it is removed before the report so the list stops growing while it is read.
  kalvera::MainMixer().AddStream(&clock);
  DurationErrors();
  CpuOfAWait();
  kalvera::MainMixer().RemoveStream(&clock);
  ReportPulls(clock);
  OfflineMixing();
  kalvera::FreeSoundObjects();
  return 0;
}

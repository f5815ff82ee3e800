// What a user hears of speech, timed at a PulseAudio sink's monitor: from
// SpeakAndWait to the first audible sample, and from the key-down's StopSpeech
// to silence, for the chosen voice (espeak-ng through the program's audio
// output) and the system voice (speech-dispatcher). Run it through
// bench/speech_latency.sh, which starts a server with a null sink.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "monitor_recorder.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/cp1250.h"
#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "speech/chosen_voice_session.h"
#include "speech/system_voice_session.h"
#include "speech/speech_session.h"

namespace kalvera::bench {
namespace {

constexpr int kTrials = 10;
constexpr int kWarmUpTrials = 2;
constexpr int kKeyAfterMs = 700;
constexpr double kQuietMs = 60.0;  // silence counts once it has lasted this long

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  std::vector<double> onset_ms;
  std::vector<double> stop_ms;
};

void Print(const char* label, std::vector<double> values) {
  if (values.empty()) {
    std::printf("  %-42s no measurement\n", label);
    return;
  }
  std::sort(values.begin(), values.end());
  std::printf("  %-42s median %6.1f ms   min %6.1f   max %6.1f   (n=%zu)\n", label, values[values.size() / 2],
              values.front(), values.back(), values.size());
}

Figures Measure(MonitorRecorder& monitor) {
  const std::string text = Utf8ToCp1250(
      "Tvým úkolem je uhodnout jedno z měst v Československu. Každá chyba tě dovede blíž k šibenici.");
  Figures figures;
  for (int trial = 0; trial < kTrials; ++trial) {
    monitor.WaitForQuiet(300, 5000);
    Clock::time_point key_down{};
    QTimer::singleShot(kKeyAfterMs, [&key_down] {
      key_down = Clock::now();
      StopSpeech();  // the key-down handler's first step
    });
    const Clock::time_point spoken = Clock::now();
    SpeakAndWait(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the tail reaches the monitor
    QCoreApplication::processEvents();
    if (trial < kWarmUpTrials) continue;
    Clock::time_point heard{};
    if (monitor.FirstAudibleAfter(spoken, spoken + std::chrono::seconds(3), heard))
      figures.onset_ms.push_back(Ms(heard - spoken));
    Clock::time_point quiet{};
    if (key_down != Clock::time_point{} &&
        monitor.SilenceAfter(key_down, key_down + std::chrono::seconds(2), kQuietMs, quiet))
      figures.stop_ms.push_back(std::max(0.0, Ms(quiet - key_down)));
  }
  return figures;
}

}  // namespace
}  // namespace kalvera::bench

int main(int argc, char** argv) {
  using namespace kalvera;
  QCoreApplication app(argc, argv);
  const std::string source = argc > 1 ? argv[1] : "kalvera_null.monitor";
  bench::MonitorRecorder monitor(source);
  std::printf("speech latency at %s (figures include the monitor's own capture path, %d ms resolution)\n",
              source.c_str(), 2);

  const auto output = OpenAudioOutput(MainMixer());
  std::printf("sound output: %s\n", output->Name().c_str());
  VoiceAllowed = true;
  InitSpeech();
  FillVoiceList();
  SelectSapi4Voice();
  UseSapi5 = false;
  VoiceReady = true;
  std::printf("chosen voice (espeak-ng through the program's mixer):\n");
  const bench::Figures chosen = bench::Measure(monitor);
  bench::Print("SpeakAndWait to first audible sample", chosen.onset_ms);
  bench::Print("key-down (StopSpeech) to silence", chosen.stop_ms);

  UseSapi5 = true;
  std::printf("system voice (speech-dispatcher):\n");
  if (ConnectSystemVoice()) {
    const bench::Figures system = bench::Measure(monitor);
    bench::Print("SpeakAndWait to first audible sample", system.onset_ms);
    bench::Print("key-down (StopSpeech) to silence", system.stop_ms);
  } else {
    std::printf("  not available\n");
  }
  ReleaseSpeech();
  return 0;
}

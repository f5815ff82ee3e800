// What a user hears of speech, timed at a PulseAudio sink's monitor: from
// SpeakAndWait to the first audible sample, and from the key-down's StopSpeech
// to silence, for the chosen voice (espeak-ng through the program's audio
// output) and the system voice (speech-dispatcher), and for a bare
// speech-dispatcher client beside it (libspeechd, one connection, SPEAK then
// CANCEL, the same text), the floor the system voice is held to. Run it through
// bench/speech_latency.sh, which starts a server with a null sink. With
// --braille-display (bench/braille_display.sh, which is the display), the chosen
// voice's texts are PRINTed, without and then with a Braille display's outlet.
#include <speech-dispatcher/libspeechd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "host/host.h"
#include "outlets/braille_display/brlapi_display.h"
#include "runtime/screen.h"
#include "speech/speech_outlet.h"
#include <QElapsedTimer>
#include <string>

namespace kalvera::bench {

constexpr int kWarmUpTrials = 2;

namespace {

constexpr int kTrials = 10;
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

constexpr const char* kText =
    "Tvým úkolem je uhodnout jedno z měst v Československu. Každá chyba tě dovede blíž k šibenici.";

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One trial's figures from the monitor: the first sound after `spoken`, and the
// silence after `key_down`.
void Note(const MonitorRecorder& monitor, Clock::time_point spoken, Clock::time_point key_down, Figures& figures) {
  Clock::time_point heard{};
  if (monitor.FirstAudibleAfter(spoken, spoken + std::chrono::seconds(3), heard))
    figures.onset_ms.push_back(Ms(heard - spoken));
  Clock::time_point quiet{};
  if (key_down != Clock::time_point{} &&
      monitor.SilenceAfter(key_down, key_down + std::chrono::seconds(2), kQuietMs, quiet))
    figures.stop_ms.push_back(std::max(0.0, Ms(quiet - key_down)));
}

using Say = void (*)(const std::string&);
void Printed(const std::string& text) { PRINT(text, 0); }

// One trial of the program: SpeakAndWait (or what say does), cut by StopSpeech
// after kKeyAfterMs.
void ProgramTrial(MonitorRecorder& monitor, int rest_ms, Figures* figures, Say say = SpeakAndWait) {
  monitor.WaitForQuiet(rest_ms, rest_ms + 5000);
  Clock::time_point key_down{};
  QTimer::singleShot(kKeyAfterMs, [&key_down] {
    key_down = Clock::now();
    StopSpeech();  // the key-down handler's first step
  });
  const Clock::time_point spoken = Clock::now();
  say(Utf8ToCp1250(kText));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the tail reaches the monitor
  QCoreApplication::processEvents();
  if (figures != nullptr) Note(monitor, spoken, key_down, *figures);
}

// The same trial for a client with nothing of the program's around it.
void BareTrial(SPDConnection* connection, MonitorRecorder& monitor, Figures* figures) {
  monitor.WaitForQuiet(300, 5000);
  const Clock::time_point spoken = Clock::now();
  spd_say(connection, SPD_TEXT, kText);
  std::this_thread::sleep_for(std::chrono::milliseconds(kKeyAfterMs));
  const Clock::time_point key_down = Clock::now();
  spd_cancel(connection);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  if (figures != nullptr) Note(monitor, spoken, key_down, *figures);
}

// rest_ms: how long the output has had nothing to play before each trial.
Figures Measure(MonitorRecorder& monitor, int rest_ms = 300, int trials = kTrials, Say say = SpeakAndWait) {
  Figures figures;
  for (int trial = 0; trial < trials; ++trial)
    ProgramTrial(monitor, rest_ms, trial < kWarmUpTrials ? nullptr : &figures, say);
  return figures;
}

// The chosen voice's texts PRINTed and said, first with speech as the only
// outlet, then with a Braille display's before it (BRLAPI_HOST names the
// display's BRLTTY): what showing them, and the display's connection in the
// event loop, cost the speech path.
bool MeasureBesideTheDisplay(MonitorRecorder& monitor) {
  SpeechOutlet speech;
  TheHost().outlets.Add(&speech);
  const Figures alone = Measure(monitor, 300, kTrials, Printed);
  TheHost().outlets.Remove(&speech);
  TheHost().outlets.Add(BrailleDisplayOutlet());
  TheHost().outlets.Add(&speech);
  SetBrailleDisplayOn(true);
  QElapsedTimer waited;
  waited.start();
  while (!BrailleDisplayReady() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!BrailleDisplayReady()) {
    std::printf("no Braille display within 10 s\n");
    return false;
  }
  const Figures beside = Measure(monitor, 300, kTrials, Printed);
  TheHost().outlets.Clear();
  std::printf("chosen voice, PRINT with speech only:\n");
  Print("PRINT to first audible sample", alone.onset_ms);
  Print("key-down (StopSpeech) to silence", alone.stop_ms);
  std::printf("chosen voice, PRINT with a Braille display (40 cells) and speech:\n");
  Print("PRINT to first audible sample", beside.onset_ms);
  Print("key-down (StopSpeech) to silence", beside.stop_ms);
  return true;
}

// The system voice and a bare client, trial about trial, so that both meet the
// machine in the same state.
void MeasureInTurn(MonitorRecorder& monitor, SPDConnection* bare_connection, Figures& program, Figures& bare) {
  for (int trial = 0; trial < kTrials; ++trial) {
    const bool counted = trial >= kWarmUpTrials;
    BareTrial(bare_connection, monitor, counted ? &bare : nullptr);
    ProgramTrial(monitor, 300, counted ? &program : nullptr);
  }
}

void PrintRatio(const char* label, const std::vector<double>& program, const std::vector<double>& bare) {
  if (program.empty() || bare.empty() || Median(bare) <= 0.0) return;
  std::printf("  %-42s %.2fx the bare client\n", label, Median(program) / Median(bare));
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
  if (argc > 2 && std::string(argv[2]) == "--braille-display") {
    const bool measured = bench::MeasureBesideTheDisplay(monitor);
    ReleaseSpeech();
    return measured ? 0 : 1;
  }
  std::printf("chosen voice (espeak-ng through the program's mixer):\n");
  const bench::Figures chosen = bench::Measure(monitor);
  bench::Print("SpeakAndWait to first audible sample", chosen.onset_ms);
  bench::Print("key-down (StopSpeech) to silence", chosen.stop_ms);
  std::printf("chosen voice after 10 s with nothing to play:\n");
  const bench::Figures rested = bench::Measure(monitor, 10000, bench::kWarmUpTrials + 4);
  bench::Print("SpeakAndWait to first audible sample", rested.onset_ms);

  UseSapi5 = true;
  char* error = nullptr;
  SPDConnection* bare_connection = spd_open2("kalvera-bench", "bare", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  std::free(error);
  if (ConnectSystemVoice() && bare_connection != nullptr) {
    bench::Figures system;
    bench::Figures bare;
    bench::MeasureInTurn(monitor, bare_connection, system, bare);
    std::printf("bare speech-dispatcher client (libspeechd, one connection, SPEAK then CANCEL), in turn with the next:\n");
    bench::Print("SPEAK to first audible sample", bare.onset_ms);
    bench::Print("CANCEL to silence", bare.stop_ms);
    std::printf("system voice (speech-dispatcher):\n");
    bench::Print("SpeakAndWait to first audible sample", system.onset_ms);
    bench::Print("key-down (StopSpeech) to silence", system.stop_ms);
    bench::PrintRatio("first sample", system.onset_ms, bare.onset_ms);
    bench::PrintRatio("silence", system.stop_ms, bare.stop_ms);
  } else {
    std::printf("system voice: not available\n");
  }
  if (bare_connection != nullptr) spd_close(bare_connection);
  ReleaseSpeech();
  return 0;
}

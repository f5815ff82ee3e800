/*
 * Plays the machine's sound statements through the installed sound layer. BEEP and CLICK play one
 * named sample and wait for its end. SOUND starts one looped wave per frequency, waits until the
 * timer or EndSoundWait clears SoundPlaying, and then stops those waves. All three do nothing
 * while MachineSounds is off. OpenSoundDevice must come before LoadWaveBank, which needs the wave
 * list it installs; FreeSoundObjects puts the previous layer back and drops the device.
 */
#include "runtime/sound_statements.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mixer_sound_layer.h"
#include "platform/file_places.h"
#include "platform/message_pump.h"

namespace kalvera {


namespace {

constexpr char kWaveBankFile[] = "sounds.dat";
constexpr int kWaveRatePerHz = 64;  // a bank wave holds one cycle in 64 samples

std::unique_ptr<AudioOutput> SoundDevice;
std::unique_ptr<MixerSoundLayer> WaveList;
SoundLayer* LayerBeforeWaveList = nullptr;  // back in place when the sound objects go

// A real truncated toward zero, written in decimal ("-0" never appears).
std::string TruncatedDecimal(double value) {
  // trunc(-0.5) is -0.0, and adding 0.0 turns it into +0.0.
  const double truncated = std::trunc(value) + 0.0;
  if (std::isnan(truncated)) return "nan";
  char text[400];
  // 400 bytes hold the longest finite double written with "%.0f", which has about 309 digits.
  std::snprintf(text, sizeof text, "%.0f", truncated);
  return text;
}

std::int32_t TruncatedInt32(double value) {
  if (std::isnan(value)) return 0;
  // NaN gives 0, and values outside the int32 range are clamped first, so 3e9 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// The wave set as SOUND keeps it: truncated, in 8 bits.
std::uint8_t WaveSetByte(double wave_set) {
  if (std::isnan(wave_set)) return 0;
  // The clamp keeps the int64 conversion defined; only the low 8 bits remain, so 257 gives 1 and
  // -1 gives 255.
  const double truncated = std::clamp(std::trunc(wave_set), -1e15, 1e15);
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(truncated) & 0xff);
}

std::int32_t PlaybackRateHz(double frequency) {
  std::int32_t m = TruncatedInt32(frequency);
  // A frequency that truncates to 0 plays as 2 Hz. 440 Hz gives a rate of 28160, and negative
  // rates are raised to 1.
  if (m == 0) m = 2;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{m} * kWaveRatePerHz, 1, kMaxPlaybackRateHz));
}

void PlayOnceAndWait(const std::string& name) {
  WaveSettings settings = Sounds().Settings(name);
  // The current SoundVolume replaces the volume stored in the sound's settings.
  settings.volume_cdb = SoundVolume;
  Sounds().Play(name, settings, PlayWait::kUntilFinished);
}

void StopTimer() {
  // Skipped without an application object, since Timer() would throw there.
  if (QCoreApplication::instance() != nullptr) Timer().stop();
}

}  // namespace

QTimer& Timer() {
  // The QPointer turns null once the application deletes the timer, so a later call makes a new
  // one.
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    if (QCoreApplication::instance() == nullptr) throw std::logic_error("the sound timer needs the event loop");
    // Owned by the application, so it goes before the event loop does.
    timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [] { TimerTimer(); });
  }
  return *timer;
}

void BEEP() {
  if (!MachineSounds) return;
  PlayOnceAndWait("beep");
}

void CLICK(double n) {
  if (!MachineSounds) return;
  PlayOnceAndWait("click" + TruncatedDecimal(n));
}

void SOUND(const std::vector<double>& frequencies, double duration_ms, double wave_set) {
  if (!MachineSounds) return;
  // A wave set above 9 or a negative duration reuses the last one; SOUND({300, 450}, 100, 5) plays
  // "snd15" and "snd25" for 100 ms.
  if (wave_set > 9) wave_set = LastWaveSet;
  if (duration_ms < 0) duration_ms = LastDuration;
  LastWaveSet = WaveSetByte(wave_set);
  LastDuration = TruncatedInt32(duration_ms);
  SoundPlaying = true;
  // The names use the wave set truncated in decimal, not its 8-bit form.
  const std::string set = TruncatedDecimal(wave_set);
  for (std::size_t v = 0; v < frequencies.size(); ++v) {
    const std::string name = "snd" + std::to_string(v + 1) + set;
    WaveSettings settings = Sounds().Settings(name);
    settings.looped = true;
    settings.rate_hz = PlaybackRateHz(frequencies[v]);
    settings.volume_cdb = SoundVolume;
    Sounds().Play(name, settings, PlayWait::kReturnAtOnce);
  }
  const std::int32_t interval_ms = TruncatedInt32(duration_ms);
  Timer().setInterval(interval_ms);
  // An interval of 0 (or less) does not run: the chord lasts until a key.
  if (interval_ms > 0) {
    Timer().start();
  } else {
    Timer().stop();
  }
  // Only TimerTimer or EndSoundWait clears the flag that ends this wait.
  WaitWhile([] { return SoundPlaying; });
  // The waves were started looped, so they play on until stopped here.
  for (std::size_t v = 0; v < frequencies.size(); ++v) Sounds().Stop("snd" + std::to_string(v + 1) + set);
}

// Runs on the timer's timeout; EndSoundWait does the same for an ending caused by a key.
void TimerTimer() {
  SoundPlaying = false;
  StopTimer();
}

void EndSoundWait() {
  SoundPlaying = false;
  StopTimer();
}

void OpenSoundDevice() {
  // Frees the earlier objects first, so reopening never leaves two wave lists installed.
  FreeSoundObjects();
  SoundDevice = OpenAudioOutput(MainMixer());
  WaveList = std::make_unique<MixerSoundLayer>(MainMixer());
  // The layer it replaces is kept so that FreeSoundObjects can put it back.
  LayerBeforeWaveList = InstallSoundLayer(WaveList.get());
}

void LoadWaveBank() {
  const std::string path = DataFilePath(kWaveBankFile);
  // A missing bank is reported with its file name, and EndProcessNow is called with code 1.
  if (!QFileInfo(QFile::decodeName(path.c_str())).isFile()) {
    ShowMessage(LocalText(42) + " " + kWaveBankFile);
    EndProcessNow(1);
  }
  // OpenSoundDevice must have run first, since the bank is loaded into its wave list.
  if (!WaveList) throw std::logic_error("the sound device is not open");
  WaveList->LoadBank(path);
}

void FreeSoundObjects() {
  try {
    // The previous layer goes back only while the wave list is still the installed layer, so a
    // layer installed since then is left in place.
    if (WaveList && &Sounds() == WaveList.get()) InstallSoundLayer(LayerBeforeWaveList);
    LayerBeforeWaveList = nullptr;
    SoundDevice.reset();
    WaveList.reset();
    MainMixer().SetWaves({});
  } catch (...) {
    // Freeing at the end: nothing to tell the user.
  }
}

// Gives 0 when no device is open, just as SoundDeviceName gives an empty name.
double SoundDeviceLatencyMs() { return SoundDevice ? SoundDevice->BufferLatencyMs() : 0.0; }

std::string SoundDeviceName() { return SoundDevice ? SoundDevice->Name() : std::string(); }

}  // namespace kalvera

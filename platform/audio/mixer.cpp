/*
 * Keeps a bank of waves and a list of streams under one mutex and sums them into a mono buffer
 * when the output's audio thread calls Render. SetWaves builds the new bank, with both padded
 * copies and a resampling kernel per wave, before it takes the lock, and Apply gets its kernel
 * first too, so the audio thread waits only for the swap or the assignment. Render plays each
 * sounding entry through RenderEntry, then mixes in each stream, clips the sum and reports whether
 * anything is still busy. Wake and DropQueued reach the listener under a second mutex, which the
 * shown code never takes while holding the first.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kalvera {

namespace {
// A rate of at least 1 keeps the step moving and LengthMs finite, and the volume is held between
// kSilentVolumeCdb and 0.
WaveSettings Sane(WaveSettings settings) {
  settings.rate_hz = std::clamp(settings.rate_hz, 1, kMaxPlaybackRateHz);
  settings.volume_cdb = std::clamp(settings.volume_cdb, kSilentVolumeCdb, 0);
  return settings;
}
}  // namespace

void Mixer::SetWaves(std::vector<Wave> waves) {
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;
  entries.reserve(waves.size());
  for (Wave& wave : waves) {
    // RenderEntry ends or wraps the position by the length, so the length must be above zero.
    if (wave.samples.empty()) throw std::invalid_argument("wave '" + wave.name + "' has no samples");
    Entry entry;
    entry.name = wave.name;
    entry.settings = Sane(wave.settings);
    entry.kernel = KernelFor(entry.settings);
    entry.length = wave.samples.size();
    entry.padded_looped = PadWave(wave.samples, true);
    entry.padded_once = PadWave(wave.samples, false);
    // For a repeated name, emplace keeps the first wave's index, so Find never reaches the later
    // one.
    index.emplace(wave.name, entries.size());
    entries.push_back(std::move(entry));
  }
  // Everything above is built without the lock; the audio thread waits only for these swaps, and
  // every new entry starts silent.
  std::lock_guard lock(mutex_);
  entries_.swap(entries);
  index_.swap(index);
  // The old bank is freed outside the audio thread's way, when `entries` goes.
}

std::optional<std::size_t> Mixer::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto found = index_.find(std::string(name));
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

std::size_t Mixer::WaveCount() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

WaveSettings Mixer::Settings(std::size_t wave) const {
  std::lock_guard lock(mutex_);
  return entries_.at(wave).settings;
}

void Mixer::Apply(std::size_t wave, const WaveSettings& settings) {
  const WaveSettings sane = Sane(settings);
  const PolyphaseKernel* kernel = KernelFor(sane);  // made outside the audio thread's lock
  std::lock_guard lock(mutex_);
  Entry& entry = entries_.at(wave);
  entry.settings = sane;
  entry.kernel = kernel;
}

const PolyphaseKernel* Mixer::KernelFor(const WaveSettings& settings) {
  return resampler_.KernelForStep(static_cast<double>(settings.rate_hz) / kMixRateHz);
}

double Mixer::LengthMs(std::size_t wave) const {
  std::lock_guard lock(mutex_);
  const Entry& entry = entries_.at(wave);
  // For example, 48000 samples at a rate_hz of 24000 give 1000 × 48000 / 24000 = 2000 ms.
  return 1000.0 * static_cast<double>(entry.length) / entry.settings.rate_hz;
}

void Mixer::Play(std::size_t wave) {
  {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_.at(wave);
    entry.position = 0.0;
    entry.sounding = true;
  }
  Wake();
}

void Mixer::SetListener(MixerListener* listener) {
  std::lock_guard lock(listener_mutex_);
  listener_ = listener;
}

void Mixer::Wake() {
  std::lock_guard lock(listener_mutex_);
  if (listener_ != nullptr) listener_->Wake();
}

void Mixer::DropQueued() {
  std::lock_guard lock(listener_mutex_);
  if (listener_ != nullptr) listener_->DropQueued();
}

void Mixer::Stop(std::size_t wave) {
  std::lock_guard lock(mutex_);
  entries_.at(wave).sounding = false;
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_) entry.sounding = false;
}

bool Mixer::IsSounding(std::size_t wave) const {
  std::lock_guard lock(mutex_);
  return entries_.at(wave).sounding;
}

void Mixer::AddStream(AudioSource* source) {
  std::lock_guard lock(mutex_);
  if (std::find(streams_.begin(), streams_.end(), source) == streams_.end()) streams_.push_back(source);
}

void Mixer::RemoveStream(AudioSource* source) {
  std::lock_guard lock(mutex_);
  std::erase(streams_, source);
}

bool Mixer::Render(float* out, std::size_t frame_count) {
  std::fill(out, out + frame_count, 0.0f);
  std::lock_guard lock(mutex_);
  bool busy = false;
  for (Entry& entry : entries_) {
    if (!entry.sounding) continue;
    RenderEntry(entry, out, frame_count);
    // Only an entry that is still sounding after this block counts, so a wave played once that has
    // just ended reports idle.
    busy = busy || entry.sounding;
  }
  for (AudioSource* source : streams_) {
    source->MixInto(out, frame_count);
    busy = busy || source->HasQueued();
  }
  // Clipping comes after all the sums, so the waves and streams may overshoot before it.
  for (std::size_t i = 0; i < frame_count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  return busy;
}

void Mixer::RenderEntry(Entry& entry, float* out, std::size_t frame_count) {
  const double step = static_cast<double>(entry.settings.rate_hz) / kMixRateHz;
  const PolyphaseKernel& kernel = *entry.kernel;
  const float gain = GainOfVolume(entry.settings.volume_cdb);
  const bool looped = entry.settings.looped;
  const float* origin = (looped ? entry.padded_looped : entry.padded_once).data() + SincResampler::kPadding;
  const auto length = static_cast<double>(entry.length);
  for (std::size_t i = 0; i < frame_count; ++i) {
    // A silent wave still moves on, so that it ends when it would have.
    if (gain > 0.0f) out[i] += gain * SincResampler::ValueAt(origin, entry.position, kernel);
    // Each output sample advances rate_hz / 48000 wave samples. At 24000 Hz the step is 0.5, so a
    // looped wave of 1000 samples that stands at 999.5 reaches 1000 and wraps by fmod to 0.
    entry.position += step;
    if (entry.position >= length) {
      if (!looped) {
        entry.sounding = false;
        // The frames after this point in the buffer get nothing from this wave.
        return;
      }
      entry.position = std::fmod(entry.position, length);
    }
  }
}

Mixer& MainMixer() {
  // Never destroyed: the audio thread may still pull it while the program ends.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

}  // namespace kalvera

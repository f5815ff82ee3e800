/*
 * Keeps each known wave's settings by name and records plays and stops without making sound; Play
 * and Stop first look the name up through Stored, which throws for an unknown wave, then update
 * the table and pass the event to Record, which also calls on_event.
 */
#include "platform/audio/recording_sound_layer.h"

#include <stdexcept>

namespace kalvera {

std::string Describe(const SoundEvent& event) {
  if (event.kind == SoundEvent::Kind::kStop) return "stop " + event.name;
  std::string text = "play " + event.name + (event.settings.looped ? " looped " : " once ") +
                     std::to_string(event.settings.rate_hz) + " Hz " + std::to_string(event.settings.volume_cdb) +
                     " cB";
  // A looped wave never finishes, so its wait is left out of the text.
  if (event.wait == PlayWait::kUntilFinished && !event.settings.looped) text += " wait";
  return text;
}

RecordingSoundLayer::RecordingSoundLayer(const std::vector<Wave>& waves) {
  // Of two waves with one name, the later one's settings are kept.
  for (const Wave& wave : waves) waves_[wave.name] = wave.settings;
}

const WaveSettings& RecordingSoundLayer::Stored(const std::string& name) const {
  const auto found = waves_.find(name);
  if (found == waves_.end()) throw std::runtime_error(WaveNotFoundMessage(name));
  return found->second;
}

WaveSettings RecordingSoundLayer::Settings(const std::string& name) const { return Stored(name); }

void RecordingSoundLayer::Play(const std::string& name, const WaveSettings& settings, PlayWait wait) {
  // Called only so that an unknown name throws before anything is stored or recorded.
  Stored(name);
  // Later Settings calls and stops report the settings last played.
  waves_[name] = settings;
  sounding_[name] = settings.looped;
  Record({SoundEvent::Kind::kPlay, name, settings, wait});
}

void RecordingSoundLayer::Stop(const std::string& name) {
  const WaveSettings settings = Stored(name);
  sounding_[name] = false;
  Record({SoundEvent::Kind::kStop, name, settings, PlayWait::kReturnAtOnce});
}

void RecordingSoundLayer::Record(const SoundEvent& event) {
  events_.push_back(event);
  if (on_event) on_event(event);
}

std::vector<std::string> RecordingSoundLayer::Transcript() const {
  std::vector<std::string> lines;
  lines.reserve(events_.size());
  for (const SoundEvent& event : events_) lines.push_back(Describe(event));
  return lines;
}

std::vector<std::string> RecordingSoundLayer::Sounding() const {
  std::vector<std::string> names;
  // The names come out sorted, not in the order they were played.
  for (const auto& [name, sounding] : sounding_) {
    if (sounding) names.push_back(name);
  }
  return names;
}

}  // namespace kalvera

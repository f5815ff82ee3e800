/*
 * Keeps the voice list and each attribute's range and position, and calls the view listener after
 * each change. When a change of range leaves the position outside the range, the position is moved
 * to the new bound through MovePosition. MovePosition reports only real moves: it calls the view
 * listener first and then the change step. Values arrive as 64-bit integers and are clamped to int
 * before they are stored.
 */
#include "speech/voice_models.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kalvera {

namespace {
// Saturates instead of wrapping, so 5000000000 becomes 2147483647 and an oversized value never
// turns negative.
int ToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void VoiceListModel::Clear() {
  names_.clear();
  highlighted_ = -1;
  Changed();
}

void VoiceListModel::Append(const std::string& name) {
  names_.push_back(name);
  Changed();
}

void VoiceListModel::SetHighlighted(int index) {
  // An index outside 0 to Count()-1, such as 5 in a list of 3, clears the highlight to -1 instead
  // of being stored.
  highlighted_ = index >= 0 && index < Count() ? index : -1;
  Changed();
}

const std::string& VoiceListModel::HighlightedName() const {
  if (highlighted_ < 0) throw std::out_of_range("List index out of bounds (-1)");
  return Name(highlighted_);
}

void AttributeSetting::SetMinimum(std::int64_t minimum) {
  // The comparison uses the full 64-bit value, so a minimum above the current maximum is dropped
  // and nothing is reported. The position moves only after the view has heard of the new range.
  if (minimum > maximum_) return;
  minimum_ = ToInt(minimum);
  Changed();
  if (position_ < minimum_) MovePosition(minimum_);
}

void AttributeSetting::SetMaximum(std::int64_t maximum) {
  if (maximum < minimum_) return;
  maximum_ = ToInt(maximum);
  Changed();
  if (position_ > maximum_) MovePosition(maximum_);
}

void AttributeSetting::SetPosition(std::int64_t position) {
  // Clamping into the current range first means that a request of 15 with a range of 0 to 10 lands
  // on 10.
  MovePosition(std::clamp<std::int64_t>(position, minimum_, maximum_));
}

void AttributeSetting::MovePosition(std::int64_t position) {
  // An unchanged position is not reported, so the change step runs only on real moves, including
  // moves forced by a new range.
  if (position == position_) return;
  position_ = ToInt(position);
  Changed();
  if (change_step_) change_step_();
}

void AttributeSetting::SetTickStep(int tick_step) {
  tick_step_ = tick_step;
  Changed();
}

void AttributeSetting::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

// Sets the fields directly rather than through MovePosition, so the change step does not run and
// the view hears a single change.
void AttributeSetting::Reset() {
  minimum_ = 0;
  maximum_ = 10;
  position_ = 0;
  tick_step_ = 1;
  enabled_ = false;
  Changed();
}

}  // namespace kalvera

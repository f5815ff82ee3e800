#pragma once
// The voice list and the three attribute settings: data that the speech logic
// owns and the voice dialog shows (its list box and track bars are views).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalvera {

// The mode names in the enumerator's order, at most one highlighted.
class VoiceListModel {
 public:
  void Clear();
  void Append(const std::string& name);
  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int index) const { return names_.at(static_cast<std::size_t>(index)); }
  // -1 when nothing is highlighted.
  int Highlighted() const { return highlighted_; }
  void SetHighlighted(int index);
  // Throws "List index out of bounds (-1)" when nothing is highlighted.
  const std::string& HighlightedName() const;
  // Called after every change, for the view.
  void SetViewListener(std::function<void()> listener) { view_listener_ = std::move(listener); }

 private:
  void Changed() const {
    if (view_listener_) view_listener_();
  }
  std::vector<std::string> names_;
  int highlighted_ = -1;
  std::function<void()> view_listener_;
};

// A position with a range and a tick step. A change of range moves the position
// into it; a maximum below the minimum, or a minimum above the maximum, is ignored.
class AttributeSetting {
 public:
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  int TickStep() const { return tick_step_; }
  bool Enabled() const { return enabled_; }
  void SetMinimum(std::int64_t minimum);
  void SetMaximum(std::int64_t maximum);
  void SetPosition(std::int64_t position);
  void SetTickStep(int tick_step);
  void SetEnabled(bool enabled);
  // The state at start: range 0 to 10, position 0, tick step 1, disabled.
  void Reset();

  // Runs whenever the position changes, by the program or the user.
  void SetChangeStep(std::function<void()> step) { change_step_ = std::move(step); }
  // Called after every change, for the view.
  void SetViewListener(std::function<void()> listener) { view_listener_ = std::move(listener); }

 private:
  void MovePosition(std::int64_t position);
  void Changed() const {
    if (view_listener_) view_listener_();
  }
  int minimum_ = 0;
  int maximum_ = 10;
  int position_ = 0;
  int tick_step_ = 1;
  bool enabled_ = false;
  std::function<void()> change_step_;
  std::function<void()> view_listener_;
};

extern VoiceListModel& VoiceList;  // parts of the speech session (speech/speech_session.h)
extern AttributeSetting& PitchSetting;
extern AttributeSetting& SpeedSetting;
extern AttributeSetting& VolumeSetting;

}  // namespace kalvera

#pragma once
// One part of the machine's host: the implementation in use, which is the
// default one until the front end (or a test) installs its own. Every seam of
// the program where a window, a device or a test stands in is one of these.
#include <utility>

namespace kalvera {

template <class Role>
class HostPart {
 public:
  explicit HostPart(Role& fallback) : fallback_(fallback) {}
  HostPart(const HostPart&) = delete;
  HostPart& operator=(const HostPart&) = delete;

  Role& Get() const { return installed_ != nullptr ? *installed_ : fallback_; }
  // nullptr goes back to the default; returns what was installed before.
  Role* Install(Role* role) { return std::exchange(installed_, role); }
  // Takes role out only while it is the one in use (its owner goes away).
  void Remove(const Role* role) {
    if (installed_ == role) installed_ = nullptr;
  }

 private:
  Role& fallback_;
  Role* installed_ = nullptr;
};

}  // namespace kalvera

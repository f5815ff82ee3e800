#include "unprivileged.h"

#include <unistd.h>

#include <stdexcept>

namespace kalvera::test {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
}  // namespace

ScopedUnprivileged::ScopedUnprivileged() {
  if (::geteuid() != 0) return;
  // Only the effective ids change, so the real root ids bring the rights back.
  if (::setegid(kNoGroup) != 0 || ::seteuid(kNobody) != 0) throw std::runtime_error("cannot act as nobody");
  dropped_ = true;
}

ScopedUnprivileged::~ScopedUnprivileged() {
  if (!dropped_) return;
  if (::seteuid(0) != 0 || ::setegid(0) != 0) std::terminate();
}

}  // namespace kalvera::test

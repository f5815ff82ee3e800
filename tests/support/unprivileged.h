#pragma once
// File permissions do not stop root, and the tests may run as root: while this
// object lives, a root process acts as the user "nobody", so a read-only folder
// is read-only again. For any other user it changes nothing.
#include <sys/types.h>

namespace kalvera::test {

class ScopedUnprivileged {
 public:
  ScopedUnprivileged();
  ~ScopedUnprivileged();
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace kalvera::test

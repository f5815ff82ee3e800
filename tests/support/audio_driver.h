#pragma once
// Sets SDL's audio driver ("dummy", "none" ...) for the life of the object.
#include "support/scoped_environment.h"

namespace kalvera {

class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) : driver_("SDL_AUDIODRIVER", driver) {}

 private:
  test::ScopedEnvironment driver_;
};

}  // namespace kalvera

#pragma once
// Sets SDL's audio driver ("dummy", "none" ...) for the life of the object.
#include <cstdlib>
#include <string>

namespace kalvera {

class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    had_one_ = saved != nullptr;
    saved_ = had_one_ ? saved : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (had_one_) {
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  bool had_one_ = false;
  std::string saved_;
};

}  // namespace kalvera

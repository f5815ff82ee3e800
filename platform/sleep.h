#pragma once
// A sleep of the whole thread (no messages processed). Tests replace it to
// count pauses instead of waiting them out.
#include <functional>

namespace kalvera {

void SleepMs(int duration_ms);
// nullptr restores the real sleep.
void InstallSleep(std::function<void(int)> sleeper);

}  // namespace kalvera

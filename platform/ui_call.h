#pragma once
// The one way other threads hand work to the user-interface thread: the call is
// queued as a Qt event and runs when the UI thread next processes its messages
// (a wait's pump or the main loop). Safe to call from any thread.
#include <functional>

namespace kalvera {

void PostToUiThread(std::function<void()> call);

}  // namespace kalvera

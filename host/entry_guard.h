#pragma once
// Every entry point that the toolkit calls runs through Guarded: an error that
// escapes is shown in the standard error box and the program goes on, so no
// exception ever crosses the event loop.
#include <functional>

namespace kalvera {

// Returns false when the action ended with an error.
bool Guarded(const std::function<void()>& action);

}  // namespace kalvera

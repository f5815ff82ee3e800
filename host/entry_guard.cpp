/*
 * Runs an action; an escaping exception is shown through ShowError and turns into a false result.
 */
#include "host/entry_guard.h"

#include <exception>

#include "host/host.h"

namespace kalvera {

bool Guarded(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowError("Unknown error");
  }
  return false;
}

}  // namespace kalvera

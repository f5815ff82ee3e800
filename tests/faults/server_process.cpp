/*
 * Starts a fault test's server and polls for its socket at most 200 times, 50 ms apart, which is
 * about ten seconds. The polling stops early once the socket appears or the process exits. A
 * server that is still running can be killed at once.
 */
#include "faults/server_process.h"

#include <gtest/gtest.h>

#include "platform/sleep.h"

namespace kalvera::test {

namespace {
constexpr int kStartPolls = 200;
constexpr int kStartPollMs = 50;
}  // namespace

void StartServer(QProcess& process, const QString& program, const QStringList& arguments,
                 const std::filesystem::path& socket) {
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    ADD_FAILURE() << program.toStdString() << " does not start: " << process.errorString().toStdString();
    return;
  }
  // Only the socket decides success; a process that exits before making it fails through the check
  // below.
  for (int i = 0; i < kStartPolls && !std::filesystem::exists(socket) && process.state() == QProcess::Running; ++i)
    SleepMs(kStartPollMs);
  if (!std::filesystem::exists(socket)) ADD_FAILURE() << program.toStdString() << " made no socket at " << socket;
}

void KillServer(QProcess& process) {
  if (process.state() != QProcess::Running) return;
  process.kill();
  process.waitForFinished();
}

}  // namespace kalvera::test

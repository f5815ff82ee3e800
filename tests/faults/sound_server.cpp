#include "faults/sound_server.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <filesystem>

#include "platform/sleep.h"

namespace kalvera::test {

namespace {
namespace fs = std::filesystem;
constexpr int kStartPolls = 200;
constexpr int kStartPollMs = 50;
}  // namespace

std::string SoundServer::Address(const std::string& folder) { return "unix:" + folder + "/pulse.sock"; }

SoundServer::SoundServer(const std::string& folder) {
  const fs::path base(folder);
  const fs::path socket = base / "pulse.sock";
  fs::create_directories(base / "pulse-runtime");
  fs::create_directories(base / "pulse-home");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString((base / "pulse-home").string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((base / "pulse-runtime").string()));
  process_.setProcessEnvironment(environment);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  // -n: no configuration of the machine's; only the sink and the socket.
  process_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                "--load=module-null-sink sink_name=fault_null rate=48000",
                                QString::fromStdString("--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                                       socket.string())});
  if (!process_.waitForStarted()) {
    ADD_FAILURE() << "pulseaudio does not start: " << process_.errorString().toStdString();
    return;
  }
  for (int i = 0; i < kStartPolls && !fs::exists(socket) && Running(); ++i) SleepMs(kStartPollMs);
  if (!fs::exists(socket)) ADD_FAILURE() << "pulseaudio made no socket at " << socket;
}

SoundServer::~SoundServer() { Kill(); }

void SoundServer::Kill() {
  if (!Running()) return;
  process_.kill();
  process_.waitForFinished();
}

}  // namespace kalvera::test

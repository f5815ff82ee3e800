/*
 * Runs a private pulseaudio process for the fault tests. The constructor prepares its folders and
 * environment and passes the process to StartServer, while Kill and the destructor end it through
 * KillServer.
 */
#include "faults/sound_server.h"

#include <QProcessEnvironment>
#include <filesystem>

#include "faults/server_process.h"

namespace kalvera::test {

namespace fs = std::filesystem;

// This is the same socket path the constructor gives module-native-protocol-unix, so a client with
// this PULSE_SERVER reaches this server; for "/tmp/x" it is "unix:/tmp/x/pulse.sock".
std::string SoundServer::Address(const std::string& folder) { return "unix:" + folder + "/pulse.sock"; }

SoundServer::SoundServer(const std::string& folder) {
  const fs::path base(folder);
  const fs::path socket = base / "pulse.sock";
  fs::create_directories(base / "pulse-runtime");
  fs::create_directories(base / "pulse-home");
  // HOME and XDG_RUNTIME_DIR point into the folder, so the server keeps its state there and not in
  // the user's own folders.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString((base / "pulse-home").string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((base / "pulse-runtime").string()));
  process_.setProcessEnvironment(environment);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  // -n: no configuration of the machine's; only the sink and the socket.
  StartServer(process_, "pulseaudio",
              {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
               "--load=module-null-sink sink_name=fault_null rate=48000",
               QString::fromStdString("--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket.string())},
              socket);
}

SoundServer::~SoundServer() { Kill(); }

void SoundServer::Kill() { KillServer(process_); }

}  // namespace kalvera::test

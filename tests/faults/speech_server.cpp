/*
 * Runs a private speech-dispatcher from a copy of the system's configuration with the audio output
 * replaced. The constructor writes that configuration and an ALSA file, then starts the process on
 * a socket in the folder. Address names that same socket for SPEECHD_ADDRESS, and ForbidAutospawn
 * writes a client-side configuration under the folder's config tree.
 */
#include "faults/speech_server.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>

#include "faults/server_process.h"

namespace kalvera::test {

namespace {

namespace fs = std::filesystem;

// Creating the parent folders first lets the file be written into a fresh folder.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The system's configuration (modules and all) with the audio output replaced.
void WriteConfiguration(const fs::path& config, SpeechServerOutput output) {
  // The recursive copy does not overwrite files that are already there, so a configuration left
  // from an earlier server is removed first.
  fs::remove_all(config);
  fs::copy("/etc/speech-dispatcher", config, fs::copy_options::recursive);
  // kPlays picks "alsa", which the .asoundrc below sends to the null device. kNoSoundServer picks
  // "pulse", whose PULSE_SERVER names a socket that nothing creates.
  std::ofstream conf(config / "speechd.conf", std::ios::app);
  conf << "\nAudioOutputMethod \"" << (output == SpeechServerOutput::kPlays ? "alsa" : "pulse") << "\"\n"
       << "DefaultModule espeak-ng\n";
}

}  // namespace

std::string SpeechServer::Address(const std::string& folder) { return "unix_socket:" + folder + "/speechd.sock"; }

void SpeechServer::ForbidAutospawn(const std::string& folder) {
  WriteText(fs::path(folder) / "config" / "speech-dispatcher" / "speechd.conf", "DisableAutoSpawn\n");
}

SpeechServer::SpeechServer(const std::string& folder, SpeechServerOutput output) {
  const fs::path base(folder);
  const fs::path socket = base / "speechd.sock";
  // A socket left by an earlier server would look like this one being ready while StartServer
  // waits for it.
  fs::remove(socket);
  WriteConfiguration(base / "server-config", output);
  // The .asoundrc sits in the server's HOME and makes ALSA's default pcm a null device, so speech
  // can end on a machine without a sound card.
  WriteText(base / "home" / ".asoundrc", "pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
  fs::create_directories(base / "runtime");

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString((base / "home").string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((base / "runtime").string()));
  environment.insert("PULSE_SERVER", QString::fromStdString("unix:" + (base / "no-sound-server").string()));
  process_.setProcessEnvironment(environment);
  // The server's stderr still reaches the test's stderr, while its stdout is discarded.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.setStandardOutputFile(QProcess::nullDevice());
  StartServer(process_, "speech-dispatcher",
              {"--run-single", "--communication-method", "unix_socket", "--socket-path",
               QString::fromStdString(socket.string()), "--timeout", "0", "--config-dir",
               QString::fromStdString((base / "server-config").string())},
              socket);
}

SpeechServer::~SpeechServer() { Kill(); }

void SpeechServer::Kill() { KillServer(process_); }

}  // namespace kalvera::test

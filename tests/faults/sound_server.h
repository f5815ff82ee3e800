#pragma once
// A PulseAudio server of the test's own with a null sink, on a socket in the
// test's folder; the program's sound output finds it through PULSE_SERVER.
#include <QProcess>
#include <string>

namespace kalvera::test {

class SoundServer {
 public:
  // Starts the server and waits until it takes clients.
  explicit SoundServer(const std::string& folder);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // The PULSE_SERVER of the server in folder.
  static std::string Address(const std::string& folder);
  bool Running() const { return process_.state() == QProcess::Running; }
  // Ends the server at once (SIGKILL), as a sound device that goes away.
  void Kill();

 private:
  QProcess process_;
};

}  // namespace kalvera::test

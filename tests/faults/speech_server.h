#pragma once
// A speech-dispatcher of the test's own, on a socket in the test's folder, with
// its own configuration: one that plays into ALSA's null device (so its speech
// ends), or one whose only output is a sound server that is not there (so its
// speech begins and never ends, as on a machine without a sound server).
#include <QProcess>
#include <string>

namespace kalvera::test {

enum class SpeechServerOutput { kPlays, kNoSoundServer };

class SpeechServer {
 public:
  // Starts the server and waits until its socket is there.
  SpeechServer(const std::string& folder, SpeechServerOutput output);
  ~SpeechServer();
  SpeechServer(const SpeechServer&) = delete;
  SpeechServer& operator=(const SpeechServer&) = delete;

  bool Running() const { return process_.state() == QProcess::Running; }
  // Ends the server at once (SIGKILL): it says nothing more to its clients.
  void Kill();

  // The SPEECHD_ADDRESS of a server in this folder.
  static std::string Address(const std::string& folder);
  // Makes a server that a client would start on its own refuse to start, so
  // that "absent" stays absent.
  static void ForbidAutospawn(const std::string& folder);

 private:
  QProcess process_;
};

}  // namespace kalvera::test

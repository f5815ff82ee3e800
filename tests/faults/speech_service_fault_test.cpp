// The system voice when speech-dispatcher fails: not there at all, running
// without a sound server (it then reports the start of speech but never its
// end), and killed while it speaks. No wait for speech may hang, and the next
// line goes to whatever still speaks.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "faults/speech_server.h"
#include "platform/tts/speech_engines.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "support/recorded_messages.h"
#include "support/scoped_environment.h"

namespace kalvera {
namespace {

using test::SpeechServer;
using test::ScopedEnvironment;
using test::SpeechServerOutput;

const std::string kServiceMissing =
    "The speech service (speech-dispatcher) is not available. The system voice will not speak.";

// The real engines speak; the system voice is switched on and finds its
// speech-dispatcher in the test's folder only.
class SpeechServiceFault : public testing::Test {
 protected:
  SpeechServiceFault()
      : address_("SPEECHD_ADDRESS", SpeechServer::Address(Folder())),
        config_home_("XDG_CONFIG_HOME", Folder() + "/config") {}

  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SpeechServer::ForbidAutospawn(Folder());
    previous_engines_ = InstallSpeechEngines(nullptr);
    ReleaseSpeech();
    LanguageBase = kEnglishLanguage;
    VoiceAllowed = true;
    UseSapi5 = true;
  }
  void TearDown() override {
    ReleaseSpeech();
    UseSapi5 = false;
    InstallSpeechEngines(previous_engines_);
  }

  std::string Folder() const { return folder_.path().toStdString(); }

  QTemporaryDir folder_;
  ScopedEnvironment address_;
  ScopedEnvironment config_home_;
  RecordedMessages messages_;
  SpeechEngines* previous_engines_ = nullptr;
};

TEST_F(SpeechServiceFault, AWorkingServiceEndsEachLineWithoutAMessage) {
  SpeechServer server(Folder(), SpeechServerOutput::kPlays);
  SpeakAndWait("first line");
  SpeakAndWait("second line");
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages_.messages, std::vector<std::string>{});
}

TEST_F(SpeechServiceFault, AbsentTheLinesGoOnAfterOneMessage) {
  SpeakAndWait("first line");
  SpeakAndWait("second line");
  SpeakNoWait("third line");
  StopSpeech();
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages_.messages, std::vector<std::string>{kServiceMissing});
}

TEST_F(SpeechServiceFault, WithoutASoundServerTheWaitEndsAndTheServiceIsGivenUpAtTheSecondLine) {
  SpeechServer server(Folder(), SpeechServerOutput::kNoSoundServer);
  SpeakAndWait("a");
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages_.messages, std::vector<std::string>{}) << "one missing end may be the service's hiccup";
  SpeakAndWait("b");
  EXPECT_EQ(messages_.messages, std::vector<std::string>{kServiceMissing});
  // From now on the lines do not wait for a service that cannot speak.
  SpeakAndWait("c");
  StopSpeech();
  EXPECT_EQ(messages_.messages, std::vector<std::string>{kServiceMissing});
  EXPECT_TRUE(server.Running());
}

TEST_F(SpeechServiceFault, KilledWhileItSpeaksTheWaitEndsAndTheNextLineGoesToTheServiceStartedAgain) {
  auto server = std::make_unique<SpeechServer>(Folder(), SpeechServerOutput::kNoSoundServer);
  QTimer::singleShot(300, [&server] { server->Kill(); });
  SpeakAndWait("line");
  EXPECT_FALSE(server->Running());
  EXPECT_FALSE(Sapi5Speaking);

  SpeechServer restarted(Folder(), SpeechServerOutput::kPlays);
  SpeakAndWait("the next line");
  SpeakAndWait("and one more");
  StopSpeech();
  // A second wait without an end would have given the service up with a message.
  EXPECT_EQ(messages_.messages, std::vector<std::string>{});
}

TEST_F(SpeechServiceFault, KilledAndNotStartedAgainTheNextLinesGoOnAfterOneMessage) {
  auto server = std::make_unique<SpeechServer>(Folder(), SpeechServerOutput::kPlays);
  SpeakAndWait("first line");
  server->Kill();
  SpeakAndWait("second line");
  SpeakNoWait("third line");
  StopSpeech();
  EXPECT_FALSE(Sapi5Speaking);
  EXPECT_EQ(messages_.messages, std::vector<std::string>{kServiceMissing});
}

}  // namespace
}  // namespace kalvera

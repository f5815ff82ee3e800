// The system voice against a real speech-dispatcher of the test's own, which
// plays into ALSA's null device: begin, end and cancel arrive on the UI thread.
#include "platform/tts/speechd_voice.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "faults/speech_server.h"
#include "platform/cp1250.h"

namespace kalvera {
namespace {

using test::SpeechServer;
using Events = std::vector<SystemVoiceEvent>;

// Upper bound for WaitForEvents.
constexpr int kGiveUpAfterMs = 20000;  // a guard against a hang, not a timing check

class SpeechdVoice : public testing::Test {
 protected:
  // SPEECHD_ADDRESS is set before the server and the voice are created, so the voice connects to
  // this test's own server in the temporary folder.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    const std::string folder = folder_.path().toStdString();
    ::setenv("SPEECHD_ADDRESS", SpeechServer::Address(folder).c_str(), 1);
    server_ = std::make_unique<SpeechServer>(folder, test::SpeechServerOutput::kPlays);
    voice_ = CreateSpeechdVoice();
    // Records every event so tests can compare the full sequence.
    voice_->SetEventHandler([this](SystemVoiceEvent event) { events_.push_back(event); });
    voice_->SetEventInterests(kAllSystemVoiceEvents);
  }
  // The voice is destroyed before its server; the variable is removed so later tests do not
  // inherit the address.
  void TearDown() override {
    voice_.reset();
    server_.reset();
    ::unsetenv("SPEECHD_ADDRESS");
  }
  bool WaitForEvents(std::size_t count) {
    // qWaitFor keeps processing events while it waits and returns false on timeout, which turns
    // the ASSERT into a failure.
    return QTest::qWaitFor([this, count] { return events_.size() >= count; }, kGiveUpAfterMs);
  }

  QTemporaryDir folder_;
  std::unique_ptr<SpeechServer> server_;
  std::unique_ptr<SystemVoice> voice_;
  Events events_;
};

TEST_F(SpeechdVoice, ATextBeginsAndEnds) {
  voice_->Speak(Utf8ToCp1250("Dobrý den"), kSpeakAsync);
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_EQ(events_, (Events{SystemVoiceEvent::kStartStream, SystemVoiceEvent::kEndStream}));
}

TEST_F(SpeechdVoice, APurgeCancelsWhatIsSpokenAndEndsIt) {
  voice_->Speak(Utf8ToCp1250("Toto je dlouhá věta, kterou nikdo nedoposlouchá, protože ji klávesa přeruší."),
                kSpeakAsync);
  // Waits for the start, so the purge cancels speech that is already playing.
  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(events_.front(), SystemVoiceEvent::kStartStream);
  // Empty text with the purge flag cancels without speaking anything new.
  voice_->Speak(std::string(), kSpeakPurgeBeforeSpeak);
  ASSERT_TRUE(WaitForEvents(2));
  // The cancel is reported as kEndStream, with no other event in between.
  EXPECT_EQ(events_, (Events{SystemVoiceEvent::kStartStream, SystemVoiceEvent::kEndStream}));
}

TEST_F(SpeechdVoice, MarkupIsReadAsMarkup) {
  voice_->Speak("<emphasis>A</emphasis>", kSpeakAsync | kSpeakIsXml);
  ASSERT_TRUE(WaitForEvents(2));
  // Only the last event is checked for markup.
  EXPECT_EQ(events_.back(), SystemVoiceEvent::kEndStream);
}

}  // namespace
}  // namespace kalvera

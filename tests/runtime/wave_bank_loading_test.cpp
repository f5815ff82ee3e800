/*
 * Tests LoadWaveBank reading sounds.dat from the working folder. A missing file shows one message
 * in the start language and ends the process, and a damaged file throws an error naming it. The
 * built bank loads and plays both on the SDL dummy driver and with no device. The fixture's
 * messenger records messages and turns the end of the process into a thrown ProcessEnded, so the
 * test can go on afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "platform/audio/sound_layer.h"
#include "platform/cp1250.h"
#include "runtime/sound_statements.h"
#include "support/audio_driver.h"
#include "support/built_wave_bank.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

// The ending of the process, caught instead of carried out.
struct ProcessEnded {
  int code = 0;
};

// In a folder of its own, with the messages and the end of the process recorded.
class WaveBankLoading : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_folder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    messenger_.show_message = [this](const std::string& text) { shown_.push_back(text); };
    // Throwing stops LoadWaveBank at the point where the process would have ended.
    messenger_.end_process = [](int code) { throw ProcessEnded{code}; };
    MachineSounds = true;
    SoundVolume = 0;
  }
  void TearDown() override {
    FreeSoundObjects();
    QDir::setCurrent(previous_folder_);
    // LanguageBase is shared, so it is set back to Czech.
    LanguageBase = kCzechLanguage;
  }
  void PutBuiltBank() { ASSERT_TRUE(QFile::copy(QString::fromStdString(BuiltWaveBankPath()), "sounds.dat")); }

  QTemporaryDir folder_;
  QString previous_folder_;
  test::ScopedMessenger messenger_;
  std::vector<std::string> shown_;
};

TEST_F(WaveBankLoading, AMissingBankSaysSoAndEndsTheProcess) {
  struct Case {
    int language;
    const char* message;
  };
  // Language bases 1000 and 2000. The shown text is Windows-1250 and is converted before
  // comparing.
  const Case cases[] = {{1000, "Nelze nalézt soubor sounds.dat"}, {2000, "Can't find the file sounds.dat"}};
  for (const Case& c : cases) {
    LanguageBase = c.language;
    shown_.clear();
    OpenSoundDevice();
    int code = 0;
    try {
      LoadWaveBank();
      ADD_FAILURE() << "the program went on without its wave bank";
    } catch (const ProcessEnded& ended) {
      code = ended.code;
    }
    // The process must end with a nonzero code.
    EXPECT_NE(code, 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(Cp1250ToUtf8(shown_[0]), c.message);
  }
}

TEST_F(WaveBankLoading, ADamagedBankIsAnErrorThatNamesTheFile) {
  QFile file("sounds.dat");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A 16-byte header cut off after the fmt tag.
  file.write("RIFF\x24\x08\x00\x00WAVEfmt ", 16);
  file.close();
  OpenSoundDevice();
  try {
    LoadWaveBank();
    FAIL() << "a damaged bank loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("sounds.dat: ", 0), 0u) << error.what();
  }
  EXPECT_TRUE(shown_.empty());
  // After the failed load no wave is known, so asking for one throws.
  EXPECT_THROW(Sounds().Settings("click16"), std::runtime_error);
}

// Runs with whatever device SDL has (the tests set its dummy driver) and with
// none at all: the waits end either way.
class WaveBankOnAnOutput : public WaveBankLoading, public testing::WithParamInterface<const char*> {};

TEST_P(WaveBankOnAnOutput, TheBankPlaysAndEveryWaitEnds) {
  const AudioDriver driver(GetParam());
  SoundLayer* const before = &Sounds();
  PutBuiltBank();
  OpenSoundDevice();
  LoadWaveBank();
  // "none" gives the silent device; otherwise SDL's dummy. Either way the latency lies above 0 and
  // at most 12 ms.
  EXPECT_EQ(SoundDeviceName(), std::string(GetParam()) == "none" ? "silent" : "SDL dummy");
  EXPECT_GT(SoundDeviceLatencyMs(), 0.0);
  EXPECT_LE(SoundDeviceLatencyMs(), 12.0);
  EXPECT_TRUE(Sounds().Settings("snd13").looped);
  EXPECT_FALSE(Sounds().Settings("click16").looped);
  CLICK(16);
  BEEP();
  SOUND({263, 328, 391, 524}, 30, 3);
  EXPECT_FALSE(SoundPlaying);
  FreeSoundObjects();
  // FreeSoundObjects clears the latency and the name, and Sounds() still refers to the same layer
  // as before the load.
  EXPECT_EQ(SoundDeviceLatencyMs(), 0.0);
  EXPECT_EQ(SoundDeviceName(), "");
  EXPECT_EQ(&Sounds(), before);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WaveBankOnAnOutput, testing::Values("dummy", "none"));

}  // namespace
}  // namespace kalvera

// The sound device going away while a chord sounds: the sound server that the
// program plays to is killed in the middle of a SOUND. Its wait ends on its timer all
// the same, and CLICK and BEEP, which wait for their wave to be played, give up
// on a device that takes no more sound instead of hanging.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "faults/sound_server.h"
#include "runtime/sound_statements.h"
#include "base/shared_state.h"
#include "support/audio_driver.h"
#include "support/built_wave_bank.h"
#include "support/scoped_environment.h"

namespace kalvera {
namespace {

// Generous: these catch a hang, not a slow machine.
constexpr qint64 kChordMs = 1000;
constexpr qint64 kChordLimitMs = 3000;
constexpr qint64 kShortWaveLimitMs = 2000;

class SoundDeviceFault : public testing::Test {
 protected:
  SoundDeviceFault() : pulse_server_("PULSE_SERVER", test::SoundServer::Address(Folder())) {}

  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_folder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    ASSERT_TRUE(QFile::copy(QString::fromStdString(BuiltWaveBankPath()), "sounds.dat"));
    MachineSounds = true;
    SoundVolume = 0;
  }
  void TearDown() override {
    FreeSoundObjects();
    QDir::setCurrent(previous_folder_);
  }

  std::string Folder() const { return folder_.path().toStdString(); }

  // The wall time of a statement, in ms.
  template <typename Statement>
  static qint64 TimeOf(Statement statement) {
    QElapsedTimer clock;
    clock.start();
    statement();
    return clock.elapsed();
  }

  QTemporaryDir folder_;
  QString previous_folder_;
  test::ScopedEnvironment pulse_server_;
  AudioDriver driver_{"pulseaudio"};
};

TEST_F(SoundDeviceFault, AChordWhoseDeviceGoesAwayEndsOnTimeAndLaterWaitsEnd) {
  test::SoundServer server(Folder());
  ASSERT_TRUE(server.Running());
  OpenSoundDevice();
  ASSERT_EQ(SoundDeviceName(), "PulseAudio");
  LoadWaveBank();

  QTimer::singleShot(300, [&server] { server.Kill(); });
  const qint64 chord_ms = TimeOf([] { SOUND({263, 328, 391, 524}, kChordMs, 3); });
  EXPECT_FALSE(server.Running());
  EXPECT_GE(chord_ms, kChordMs - 20);
  EXPECT_LT(chord_ms, kChordLimitMs);
  EXPECT_FALSE(SoundPlaying);

  // The device is gone: the waits for a wave to be played still end.
  EXPECT_LT(TimeOf([] { CLICK(16); }), kShortWaveLimitMs);
  EXPECT_LT(TimeOf([] { BEEP(); }), kShortWaveLimitMs);
  EXPECT_LT(TimeOf([] { SOUND({440}, 100, 1); }), kShortWaveLimitMs);
}

}  // namespace
}  // namespace kalvera

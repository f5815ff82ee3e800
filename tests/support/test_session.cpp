// Each test process works in a scratch folder of its own holding copies of
// the program's data files, so bare file names resolve as beside the executable.
#include "test_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "base/display_look.h"
#include "base/main_menu.h"
#include "base/shared_state.h"
#include "input/key_state.h"
#include "review/screen_review.h"
#include "recorded_sounds.h"
#include "runtime/machine_state.h"
#include "settings_sandbox.h"
#include "shell/outlets.h"
#include "speech/speech_session.h"

namespace {

void EnterScratchFolder(const QTemporaryDir& scratch) {
  const QDir run(QString::fromLocal8Bit(std::getenv("KALVERA_RUN_DIR")));
  for (const QFileInfo& file : run.entryInfoList(QDir::Files)) {
    // Not the program, nor what it writes when it runs there.
    if (file.isExecutable() || file.fileName() == "ram.dat" || file.fileName() == "data.dta" || file.suffix() == "ini")
      continue;
    QFile::copy(file.filePath(), scratch.filePath(file.fileName()));
  }
  QDir::setCurrent(scratch.path());
}

// Every test starts from the state the program starts with, whatever ran
// before it, so a test binary passes in any order.
class StartState final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*test*/) override { kalvera::test::ResetStartState(); }
};

}  // namespace

namespace kalvera::test {

void ResetStartState() {
  // Each owner of state, each by its own reset.
  ResetSpeechSession();
  ResetMachineState();
  ResetUserSettings();
  Display.Reset();
  MainMenu.Reset();
  ResetInputState();
  ResetReviewState();
}

void PrepareTestEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KALVERA_RUN_DIR", KALVERA_RUN_DIR, 0);
}

int RunTests(int argc, char** argv) {
  QTemporaryDir scratch;
  if (scratch.isValid()) EnterScratchFolder(scratch);
  testing::InitGoogleTest(&argc, argv);
  InstallSettingsSandbox();
  InstallRecordedSounds();
  ConnectOutlets(nullptr);
  testing::UnitTest::GetInstance()->listeners().Append(new StartState);
  const int result = RUN_ALL_TESTS();
  QDir::setCurrent(QDir::tempPath());
  return result;
}

}  // namespace kalvera::test

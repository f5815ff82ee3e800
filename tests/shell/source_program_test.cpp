// Programs from source run as the game runs from Start, without a window:
// the screen's lines with the keys typed between them and what was said.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "basic/basic_errors.h"
#include "host/entry_guard.h"
#include "platform/audio/sound_layer.h"
#include "platform/cp1250.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "support/machine_at_hand.h"
#include "support/machine_keyboard.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/screen_history.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

using Lines = std::vector<std::string>;

std::string Utf8(const std::string& cp1250) { return Cp1250ToUtf8(cp1250); }

class SourceProgram : public testing::Test, public test::MachineAtHand {
 protected:
  // Writes the program to a file of the scratch folder and opens it as Ctrl+O does.
  Lines Run(const std::string& source) {
    const std::string path = "program.bas";
    std::ofstream(path, std::ios::binary) << source;
    Guarded([&path] { RunProgramFile(path); });
    keys_.RunRemaining();
    return history_.Transcript();
  }

  test::RecordingSpeech speech_;
  ScreenHistory history_{host_.screen};
  MachineKeyboard keys_{&history_};
};

TEST_F(SourceProgram, PrintsSpeaksAndTakesKeysAsTheGameDoes) {
  keys_.Type("x");
  const Lines transcript = Run(
      "10 PRINT \"Stiskni klávesu\"\n"
      "20 A$ = INKEY$: IF A$ = \"\" THEN 20\n"
      "30 PRINT \"Stiskl jsi \"; A$; \".\"\n");
  const std::string done = Utf8(LocalText(25));
  EXPECT_EQ(transcript, (Lines{"Stiskni klávesu", "> x", "Stiskl jsi x.", done}));
  EXPECT_EQ(speech_.Spoken(), (Lines{"Stiskni klávesu", "Stiskl jsi x.", done}));
  EXPECT_TRUE(ProgramStarted);
  EXPECT_TRUE(MainMenu.Enabled(MenuItem::Startsubmenu)) << "the commands come back after the run";
}

TEST_F(SourceProgram, AnErrorIsPrintedAndSpokenWithItsLineAndTheLineStaysOnTheScreen) {
  const Lines transcript = Run("10 PRINT \"a\"\n20 PRINT SQR(-1)\n30 PRINT \"b\"\n");
  const std::string message = Utf8(basic::ErrorMessage(basic::ErrorKind::kNegativeSquareRoot, 20));
  EXPECT_NE(message.find("20"), std::string::npos);
  EXPECT_EQ(transcript, (Lines{"a", message, "20 PRINT SQR(-1)", Utf8(LocalText(25))}));
  EXPECT_EQ(speech_.Spoken(), (Lines{"a", message, Utf8(LocalText(25))}));
}

TEST_F(SourceProgram, AFileThatIsNotAProgramIsRefusedWithItsFirstBadLine) {
  const Lines transcript = Run("10 PRINT \"a\"\nPRINT \"no number\"\n30 END\n");
  ASSERT_EQ(transcript.size(), 1U) << "refused before it runs, no \"hotovo\"";
  EXPECT_EQ(speech_.Spoken(), transcript);
  EXPECT_EQ(std::count(transcript[0].begin(), transcript[0].end(), '2'), 1) << transcript[0];
}

TEST_F(SourceProgram, InputTakesTypedKeysWithBackspaceUntilEnter) {
  keys_.Type("12\b3\r");
  const Lines transcript = Run("10 INPUT \"Kolik\"; N\n20 PRINT N * 2\n");
  // The line as typed and corrected stays on the screen after the question.
  ASSERT_GE(transcript.size(), 2U);
  EXPECT_EQ(transcript.front().substr(0, 5), "Kolik");
  EXPECT_NE(std::find(transcript.begin(), transcript.end(), " 26"), transcript.end()) << testing::PrintToString(transcript);
}

// Ctrl+C and Ctrl+Break come as key events while the program runs.
void PressSoon(int virtual_key) {
  QTimer::singleShot(20, [virtual_key] {
    MachineKeyboard::KeyDown(virtual_key, KeyModifiers{false, true, false}, {});
    MachineKeyboard::KeyUp(virtual_key, KeyModifiers{false, true, false});
  });
}

TEST_F(SourceProgram, CtrlCAndCtrlBreakStopALoopThatNeverWaits) {
  for (const int key : {static_cast<int>('C'), 19 /* Pause: Break with Ctrl */, 3 /* Cancel */}) {
    SCOPED_TRACE(key);
    speech_.Clear();
    PressSoon(key);
    // A key that does not stop the loop fails here instead of hanging the suite.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the key did not stop the program";
      Machine().stop_requested = true;
    });
    watchdog.start(10000);
    const Lines transcript = Run("10 GOTO 10\n");
    const std::string stopped = Utf8(basic::InterruptedMessage(10));
    EXPECT_NE(stopped.find("10"), std::string::npos);
    EXPECT_EQ(speech_.Spoken(), (Lines{stopped, Utf8(LocalText(25))}));
    ASSERT_GE(transcript.size(), 2U);
    EXPECT_EQ(transcript[transcript.size() - 2], stopped);
    EXPECT_FALSE(Machine().stop_requested) << "the next run starts afresh";
  }
}

}  // namespace
}  // namespace kalvera

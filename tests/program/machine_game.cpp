/*
 * Each MachineSession turns any message box into a test failure and checks, at every wait that is
 * for a key rather than for speech or a sound, that no GOSUB is left open. Play queues the draws,
 * runs Start's game or the installed BASIC source under Guarded, checks that every scripted key
 * and every draw was used, and returns the screen history's transcript.
 */
#include "machine_game.h"

#include "base/resource_localizer.h"
#include "host/entry_guard.h"
#include "platform/audio/sound_layer.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"
#include "shell/commands.h"
#include "speech/speech_output.h"
#include "support/run_dir.h"

namespace kalvera {

MachineSession::MachineSession() {
  host_.messenger.show_message = [](const std::string& text) { ADD_FAILURE() << "message box: " << text; };
  // Every question is asked with nothing left on the return stack (a wait
  // for speech or a sound may come inside a subroutine).
  keys_.SetOnWait([] {
    const bool waits_for_a_key = !Sapi4Speaking && !Sapi5Speaking && !SoundPlaying;
    if (waits_for_a_key) {
      EXPECT_EQ(ReturnStack, nullptr) << "a GOSUB without its RETURN";
    }
  });
}

void MachineSession::NoteTunes() {
  chords_.on_chord = [this](const std::string& chord) { history_.Note("♪ " + chord); };
}

std::string SourceGamePath() { return RunDir() + "/programs/sibenice.bas"; }

std::vector<std::string> MachineSession::Play(const std::deque<double>& draws, GameProgram program) {
  // The draws are queued before the run, so each game played takes the next one in order.
  for (const double draw : draws) host_.chance.Choose(draw);
  if (program == GameProgram::kBuiltIn) {
    Guarded(StartsubmenuClick);
  } else {
    Guarded([] { RunProgramFile(SourceGamePath()); });
  }
  // This is checked before RunRemaining, so the count covers only keys the game itself left
  // unread.
  EXPECT_EQ(keys_.PressesLeft(), 0) << "the game ended before the script did";
  keys_.RunRemaining();
  EXPECT_EQ(host_.chance.Left(), 0U) << "fewer games than draws";
  return history_.Transcript();
}

}  // namespace kalvera

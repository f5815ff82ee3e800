#!/usr/bin/env bash
# The real program under Xvfb: a whole game played with real key events
# (xdotool) and read through the accessibility bus as a screen reader reads it;
# what it speaks and plays is recorded from a PulseAudio null sink, through the
# program's own sound output. Alt+F4 then ends the program at once.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

use_null_sink
copy_program "$scratch/app"
start_desktop_session
record_null_sink "$scratch/audio.raw"
session_pids+=("$recorder")
start_program "$scratch/app" SDL_AUDIODRIVER=pulseaudio
wait_for_window
run_python play_hangman.py
end_program

# The memory image written at the normal end, and the hanging tune in what was heard.
if [ "$(stat -c %s "$scratch/app/ram.dat" 2>/dev/null || echo 0)" -ne 65536 ]; then
  echo "Alt+F4 did not leave a 65,536-byte ram.dat"
  exit 1
fi
run_python find_tune.py "$scratch/audio.raw" hanging s16
echo "game: played, read, heard and ended"

#!/usr/bin/env bash
# The real program under Xvfb: a whole game played with real key events
# (xdotool) and read through the accessibility bus as a screen reader reads it;
# the sound goes to a file through SDL's disk audio driver. Alt+F4 then ends
# the program at once.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

# Speech off, so that only the machine's sounds reach the recording.
copy_program "$scratch/app" $'[voice]\nvoiceallowed=0\n'
start_desktop_session
start_program "$scratch/app" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/audio.raw"
wait_for_window
run_python play_hangman.py
end_program

# The memory image written at the normal end, and the hanging tune in what was heard.
if [ "$(stat -c %s "$scratch/app/ram.dat" 2>/dev/null || echo 0)" -ne 65536 ]; then
  echo "Alt+F4 did not leave a 65,536-byte ram.dat"
  exit 1
fi
run_python find_tune.py "$scratch/audio.raw" hanging
echo "game: played, read, heard and ended"

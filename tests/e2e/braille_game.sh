#!/usr/bin/env bash
# A hangman game played in Braille mode on the real program, under Xvfb with an
# accessibility bus, and the Braille switch surviving a restart.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

# No settings file: the program starts with the switch off.
copy_program "$scratch/app"
start_desktop_session
audio=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/audio.raw")
start_program "$scratch/app" "${audio[@]}"
wait_for_window
run_python braille_game.py play "$program" "$scratch/app/kalvera.ini"
end_program

start_program "$scratch/app" "${audio[@]}"
wait_for_window
run_python braille_game.py restarted "$program"
end_program
echo "braille game: played to its end with chords; the switch survived a restart"

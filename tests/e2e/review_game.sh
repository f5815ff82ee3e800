#!/usr/bin/env bash
# The screen review in a real game, as a user hears it: at the letter prompt Up
# opens the review, Down reads the next row aloud in the chosen voice (recorded
# from a PulseAudio null sink), Escape returns, and the next letter typed is
# taken by the game.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

use_null_sink
start_desktop_session
copy_program "$scratch/app"
record_null_sink "$scratch/audio.raw"
session_pids+=("$recorder")
start_program "$scratch/app" SDL_AUDIODRIVER=pulseaudio
wait_for_window
run_python review_game.py "$scratch/audio.raw"
end_program
echo "review: opened in a game, a row heard, the game went on"

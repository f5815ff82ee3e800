#!/usr/bin/env bash
# The talking command line in the real window under Xvfb, with speech on as
# on a first run; what the program says goes through its own sound output
# into a PulseAudio null sink, which is recorded. command_line.py types the
# keys with xdotool and reads the screen through the accessibility bus:
#   1. Ctrl+N (the prompt's CPU while it waits), a program of several lines typed, RUN, LIST, EDIT of one line
#      changed, SAVE "hra" into the Kalvera folder of the documents folder;
#   2. the program started again under the same home: Ctrl+N, LOAD "hra",
#      RUN, the changed line's text heard and shown, Escape leaves.
# The home is a temporary one, so SAVE writes under it.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

home="$scratch/home"
mkdir -p "$home/Documents"
# As on a desktop: the documents folder named in the user's dirs file.
mkdir -p "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Documents"\n' >"$home/.config/user-dirs.dirs"
user=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
  XDG_CACHE_HOME="$home/.cache" SDL_AUDIODRIVER=pulseaudio)

use_null_sink
start_desktop_session
record_null_sink "$scratch/audio.raw"
session_pids+=("$recorder")

copy_program "$scratch/write"
start_program "$scratch/write" "${user[@]}"
wait_for_window
run_python command_line.py write "$scratch/audio.raw" "$program"
end_program

saved="$home/Documents/Kalvera/hra.bas"
if [ ! -f "$saved" ]; then
  echo "FAIL: SAVE \"hra\" wrote no $saved"
  find "$home" -name '*.bas' || true
  exit 1
fi
echo "---- $saved ----"
cat "$saved"
expected='10 PRINT "Dobry vecer"
20 FOR I=1 TO 3
30 PRINT "Radek";I
40 NEXT I'
if [ "$(cat "$saved")" != "$expected" ] || [ "$(tail -c 1 "$saved" | od -An -c | tr -d ' ')" != '\n' ]; then
  echo "FAIL: the saved file is not the program typed and changed, one LF a line"
  exit 1
fi
if find "$home/Documents/Kalvera" -type f ! -name hra.bas | grep -q .; then
  echo "FAIL: SAVE left another file beside hra.bas"
  ls -la "$home/Documents/Kalvera"
  exit 1
fi

copy_program "$scratch/load"
start_program "$scratch/load" "${user[@]}"
wait_for_window
run_python command_line.py load "$scratch/audio.raw"
end_program
echo "command line: a program typed, run, listed, edited, saved, loaded after a new start and run, heard"

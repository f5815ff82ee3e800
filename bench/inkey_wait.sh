#!/usr/bin/env bash
# Prints what a program from source costs while it polls INKEY$ in a loop
# (10 A$=INKEY$: IF A$="" THEN 10, the commonest idiom of the machine's
# programs): the real program on a virtual display, started as
# "kalvera FILE.bas", speech on and playing into a PulseAudio null sink.
#   - the CPU the program uses while the loop waits (user and system time of
#     all its threads, /proc/PID/stat), then the same in the idle window after
#     Ctrl+C, for comparison;
#   - the time from a key sent to the X server (XTest) to the PRINT that the
#     program makes right after INKEY$ took it, read on the text screen
#     through the accessibility bus (which adds its own round trip).
# Usage: bash bench/inkey_wait.sh [build folder, default build] [seconds, default 10] [keys, default 10]
# Run after a build.
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
keys="${3:-10}"
source "$(dirname "$0")/../tests/e2e/support/desktop_session.sh"
[[ "$build" = /* ]] || build="$PWD/$build"
run_dir="$build/run"

cat >"$scratch/inkey.bas" <<'PROGRAM'
10 PRINT "Čekám."
20 A$=INKEY$: IF A$="" THEN 20
30 N=N+1: PRINT "Klávesa "+STR$(N)+"."
40 GOTO 20
PROGRAM
printf '#!/bin/sh\nfile="$1"\nshift\nexec "$@" "$file"\n' >"$scratch/with_file"
chmod +x "$scratch/with_file"

use_null_sink
start_desktop_session
copy_program "$scratch/app"
start_program "$scratch/app" SDL_AUDIODRIVER=pulseaudio -- "$scratch/with_file" "$scratch/inkey.bas"
wait_for_window
if ! within 600 /usr/bin/python3 "$(dirname "$0")/inkey_wait.py" "$program" "$seconds" "$keys"; then
  print_program_log
  exit 1
fi

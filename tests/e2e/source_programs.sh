#!/usr/bin/env bash
# Programs from source in the real window under Xvfb, with speech on as on a
# first run; what the program says goes through its own sound output into a
# PulseAudio null sink, which is recorded. source_programs.py types the keys,
# reads the screen, the menu and the file dialog through the accessibility bus
# and measures what was heard:
#   1. Ctrl+O, a path typed into the file dialog: a program that talks and
#      takes a key, the review opened while it waits; an INKEY$ loop, its CPU measured while it waits, stopped
#      by Ctrl+C; a program ending with an error; one refused before it runs.
#   2. "kalvera smycka.bas" (10 GOTO 10): Ctrl+Break stops it; a loop that
#      prints, stopped by Ctrl+C; then Ctrl+S starts the game.
#   3. Alt+F4 while 10 GOTO 10 runs ends the program.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

programs="$scratch/programs"
mkdir -p "$programs"
# UTF-8, as written in any editor; the test programs, one a case.
cat >"$programs/pozdrav.bas" <<'EOF'
10 PRINT "Dobrý den, tady je program ze souboru."
20 PRINT "Stiskni klávesu."
30 A$=INKEY$: IF A$="" THEN 30
40 PRINT "Stiskl jsi "+A$+"."
50 END
EOF
cat >"$programs/cekani.bas" <<'EOF'
10 PRINT "Čekám na klávesu."
20 A$=INKEY$: IF A$="" THEN 20
30 PRINT "Tohle se nemá objevit."
EOF
cat >"$programs/chyba.bas" <<'EOF'
10 PRINT "Začínám."
20 GOSUB 40
30 RETURN
40 RETURN
EOF
cat >"$programs/odmitnuty.bas" <<'EOF'
10 PRINT "Tohle se nemá objevit."
20 PRINT "A"
20 PRINT "B"
EOF
printf '10 GOTO 10\r\n' >"$programs/smycka.bas"
cat >"$programs/pocitani.bas" <<'EOF'
10 I=I+1: PRINT "Řádek "+STR$(I)
20 GOTO 10
EOF
cat >"$programs/bezim.bas" <<'EOF'
10 PRINT "Běžím."
20 GOTO 20
EOF
# with_file FILE COMMAND...: runs "COMMAND FILE", the program with a file to open.
printf '#!/bin/sh\nfile="$1"\nshift\nexec "$@" "$file"\n' >"$scratch/with_file"
chmod +x "$scratch/with_file"

use_null_sink
start_desktop_session
record_null_sink "$scratch/audio.raw"
session_pids+=("$recorder")
sound=(SDL_AUDIODRIVER=pulseaudio)

copy_program "$scratch/open"
start_program "$scratch/open" "${sound[@]}"
wait_for_window
run_python source_programs.py open "$scratch/audio.raw" "$programs" "$program"
end_program

copy_program "$scratch/stop"
start_program "$scratch/stop" "${sound[@]}" -- "$scratch/with_file" "$programs/smycka.bas"
wait_for_window
run_python source_programs.py stop "$scratch/audio.raw" "$programs" "$program"
end_program

copy_program "$scratch/close"
start_program "$scratch/close" "${sound[@]}" -- "$scratch/with_file" "$programs/bezim.bas"
wait_for_window
run_python source_programs.py running
end_program
if [ "$(stat -c %s "$scratch/close/ram.dat" 2>/dev/null || echo 0)" -ne 65536 ]; then
  echo "FAIL: Alt+F4 during a program left no 65,536-byte ram.dat"
  exit 1
fi
echo "programs from source: opened, run, heard, stopped, failed and closed in the window"

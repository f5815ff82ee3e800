#!/usr/bin/env bash
# The program beside the Orca screen reader: installed with scripts/install.sh
# into a temporary home and started as its menu entry starts it, with Orca
# running (speech-dispatcher on the null sink, Orca's debug log in a file,
# written line by line: support/orca_logged.py).
# orca_quiet.py plays a game, the review and two dialogs, then checks what
# Orca said.
#   tests/e2e/orca_quiet.sh                    with the Orca script: must pass
#   tests/e2e/orca_quiet.sh --without-script   Orca's usual behaviour: the check fails
set -euo pipefail
with_script=yes
[ "${1:-}" = --without-script ] && with_script=no
source "$(dirname "$0")/support/desktop_session.sh"

use_null_sink
start_desktop_session
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
KALVERA_BUILD_DIR="$PWD/build" within 240 bash scripts/install.sh >"$scratch/install.log"
data_home="$HOME/.local/share"
[ "$with_script" = yes ] || rm "$data_home/orca/orca-scripts/kalvera.py"
work_dir="$(sed -n 's/^Path=//p' "$data_home/applications/cz.kalvera.kalvera.desktop")"
printf '[voice]\r\nvoiceallowed=0\r\n' >"$work_dir/kalvera.ini"

# Orca under Xvfb sometimes hangs at its start: its log must show that it
# follows the program's window, or both are started again.
orca_pid=""
log=""
for attempt in 1 2 3; do
  log="$scratch/orca-$attempt.log"
  /usr/bin/python3 "$here/support/orca_logged.py" "$log" >"$scratch/orca-$attempt.out" 2>&1 &
  orca_pid=$!
  session_pids+=("$orca_pid")
  for _ in $(seq 100); do grep -q "ORCA: Initialized" "$log" 2>/dev/null && break; sleep 0.1; done
  start_program "$work_dir" SDL_AUDIODRIVER=pulseaudio
  for _ in $(seq 150); do
    grep -q "window:activate for \[frame | kalvera - " "$log" 2>/dev/null && break 2
    sleep 0.1
  done
  echo "Orca, attempt $attempt: its log shows no activation of the program's window" >&2
  stop_processes "$program" "$orca_pid"
  orca_pid=""
done
[ -n "$orca_pid" ] || { echo "Orca never followed the program's window" >&2; exit 1; }
wait_for_window
run_python orca_quiet.py play "$scratch/steps.json"
end_program
stop_processes "$orca_pid" 2>/dev/null
run_python orca_quiet.py check "$log" "$scratch/steps.json"

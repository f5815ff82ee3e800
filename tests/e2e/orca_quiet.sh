#!/usr/bin/env bash
# The program beside the Orca screen reader, with its own speech on as on a
# first run: installed with scripts/install.sh into a temporary home and
# started in its folder as the menu entry starts it, with Orca running
# (speech-dispatcher on the null sink, Orca's debug log in a file, written line
# by line: support/orca_logged.py). The program plays on a sink of its own,
# recorded, so what it says is measured apart from Orca's voice.
#   1. without Orca: Ctrl+S, how long the first question is heard;
#   2. Orca started: the window's title said once, Ctrl+S as the first key and
#      the question heard as long, then a game, the review and two dialogs;
#   3. Orca started again: Alt+P as the first key opens the Program menu.
# The first key comes while Orca is busy, as with an application new to it.
# orca_quiet.py checks the lengths, the menu and what Orca said.
#   tests/e2e/orca_quiet.sh                    with the Orca script: must pass
#   tests/e2e/orca_quiet.sh --without-script   Orca's usual behaviour: the check fails
set -euo pipefail
with_script=yes
[ "${1:-}" = --without-script ] && with_script=no
source "$(dirname "$0")/support/desktop_session.sh"

use_null_sink
add_null_sink kalvera_program
start_desktop_session
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
KALVERA_BUILD_DIR="$PWD/build" within 240 bash scripts/install.sh >"$scratch/install.log"
data_home="$HOME/.local/share"
[ "$with_script" = yes ] || rm "$data_home/orca/orca-scripts/kalvera.py"
work_dir="$(sed -n 's/^Path=//p' "$data_home/applications/cz.kalvera.kalvera.desktop")"
[ ! -e "$work_dir/kalvera.ini" ] || { echo "FAIL: the installation brought settings"; exit 1; }
record_null_sink "$scratch/program.raw" kalvera_program
session_pids+=("$recorder")
sound=(SDL_AUDIODRIVER=pulseaudio PULSE_SINK=kalvera_program)

start_program "$work_dir" "${sound[@]}"
wait_for_window
run_python orca_quiet.py question "$scratch/program.raw" "$scratch/alone.json"
end_program

# Orca, then the program. Orca under Xvfb sometimes hangs at its start: its
# log must show that it follows the program's window, or both are started again.
orca_pid=""
start_orca_and_program() {
  local name="$1" attempt
  orca_pid=""
  for attempt in 1 2 3; do
    log="$scratch/$name-$attempt.log"
    /usr/bin/python3 "$here/support/orca_logged.py" "$log" >"$scratch/$name-$attempt.out" 2>&1 &
    orca_pid=$!
    session_pids+=("$orca_pid")
    for _ in $(seq 100); do grep -q "ORCA: Initialized" "$log" 2>/dev/null && break; sleep 0.1; done
    start_program "$work_dir" "${sound[@]}"
    for _ in $(seq 150); do
      grep -q "window:activate for \[frame | kalvera - " "$log" 2>/dev/null && return 0
      sleep 0.1
    done
    echo "Orca, attempt $attempt: its log shows no activation of the program's window" >&2
    stop_processes "$program" "$orca_pid"
  done
  echo "Orca never followed the program's window" >&2
  exit 1
}

start_orca_and_program orca
game_log="$log"
wait_for_window
run_python orca_quiet.py play "$scratch/steps.json" "$scratch/program.raw" "$orca_pid"
end_program
stop_processes "$orca_pid" 2>/dev/null

start_orca_and_program orca-menu
wait_for_window
run_python orca_quiet.py menu "$scratch/menu.json" "$orca_pid"
end_program
stop_processes "$orca_pid" 2>/dev/null
run_python orca_quiet.py check "$game_log" "$scratch/steps.json" "$scratch/alone.json" "$log" "$scratch/menu.json"

#!/usr/bin/env bash
# The program beside the Orca screen reader: installed with scripts/install.sh
# into a temporary home, started as its menu entry starts it, with Orca
# running (speech-dispatcher on a PulseAudio null sink, metacity as the window
# manager, Orca's debug log in a file). orca_quiet.py plays a game, the review
# and two dialogs, then checks what Orca said.
#   tests/e2e/orca_quiet.sh                    with the Orca script: must pass
#   tests/e2e/orca_quiet.sh --without-script   Orca's usual behaviour: the check fails
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
with_script=yes
[ "${1:-}" = --without-script ] && with_script=no
scratch="$(mktemp -d)"
chmod 755 "$scratch"
source scripts/null_sink.sh
source "$here/support/desktop_session.sh"
pids=()
orca_pid=""
program_pid=""
stop() { # pid: SIGTERM, then SIGKILL after 10 s
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  { wait "$1"; } 2>/dev/null || true
}
cleanup() {
  stop "$program_pid"
  stop "$orca_pid"
  for pid in "${pids[@]}"; do stop "$pid"; done
  end_desktop_session
  stop_null_sink
  rm -rf "$scratch"
}
start_null_sink
trap cleanup EXIT
start_desktop_session
metacity --sm-disable >"$scratch/metacity.log" 2>&1 &
pids+=($!)

export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
KALVERA_BUILD_DIR="$PWD/build" bash scripts/install.sh >"$scratch/install.log"
data_home="$HOME/.local/share"
[ "$with_script" = yes ] || rm "$data_home/orca/orca-scripts/kalvera.py"
entry="$data_home/applications/cz.kalvera.kalvera.desktop"
exec_path="$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$entry")"
work_dir="$(sed -n 's/^Path=//p' "$entry")"
printf '[voice]\r\nvoiceallowed=0\r\n' >"$work_dir/kalvera.ini"

# Orca under Xvfb sometimes hangs at its start: it must show in its log that it
# follows the program's window, or both are started again.
log=""
for attempt in 1 2 3; do
  log="$scratch/orca-$attempt.log"
  orca --debug-file "$log" >"$scratch/orca-$attempt.out" 2>&1 &
  orca_pid=$!
  for _ in $(seq 100); do grep -q "ORCA: Initialized" "$log" 2>/dev/null && break; sleep 0.1; done
  (cd "$work_dir" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    "$exec_path") >"$scratch/program.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 150); do
    grep -q "window:activate for \[frame | kalvera - " "$log" 2>/dev/null && break 2
    sleep 0.1
  done
  echo "Orca, attempt $attempt: no activation of the program's window in its log" >&2
  stop "$program_pid"
  stop "$orca_pid"
  program_pid=""
  orca_pid=""
done
[ -n "$orca_pid" ] || { echo "Orca never followed the program's window" >&2; exit 1; }

if ! timeout 200 /usr/bin/python3 "$here/orca_quiet.py" play "$scratch/steps.json"; then
  cat "$scratch/program.log"
  exit 1
fi
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
program_pid=""
# Orca writes the rest of its log when it ends.
stop "$orca_pid"
orca_pid=""
cp "$log" "${ORCA_LOG_COPY:-/dev/null}" 2>/dev/null || true
/usr/bin/python3 "$here/orca_quiet.py" check "$log" "$scratch/steps.json"

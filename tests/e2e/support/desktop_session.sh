# Sourced by the scripts that drive the real program's window. Sourcing it
# goes to the top of the work tree and sets:
#   here, run_dir    tests/e2e and build/run
#   scratch          a private folder, removed at the end
# and an EXIT trap that ends, in this order, the processes the script started
# (session_pids), the desktop session, the steps given to at_exit, and removes
# $scratch. Then:
#   use_null_sink                   a PulseAudio null sink (scripts/null_sink.sh)
#   start_desktop_session           Xvfb, a session bus, the accessibility bus, metacity
#   copy_program DIR [SETTINGS]     a private copy of build/run in DIR
#   start_program DIR [VAR=VALUE...] [-- COMMAND...]
#   wait_for_window [SECONDS]       the main window shown and made active
#   end_program [SECONDS]           Alt+F4, the program ended, its status reported
#   run_python FILE [ARGS...]       a Python check of tests/e2e; the log on a fault
#   message_box [SECONDS]           prints the text of the message box shown
#   within SECONDS COMMAND...       COMMAND under a time limit
# Every wait here gives up after a time limit.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here/../.."
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
# Readable by the sound server and speech-dispatcher, and by a user who is not root.
chmod 755 "$scratch"
# A runtime folder of our own, so that a speech-dispatcher the program starts
# is ours and ends with the script. A null sink's server has its own folder,
# which then takes this one's place.
export XDG_RUNTIME_DIR="$scratch/xdg-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
desktop_pids=()
session_pids=()
exit_steps=()
program=""
program_log=""
window=""

# COMMAND ended after SECONDS. It stays in this script's process group (a
# plain timeout makes a group of its own), so a time limit over the whole
# script reaches it too.
within() { timeout --foreground -k 5 "$@"; }

# Each named process is asked to end; one that is still there after 5 s is killed.
stop_processes() {
  local pid deadline=$((SECONDS + 5))
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# at_exit COMMAND...: run at the end, after the desktop session, last given first.
at_exit() { exit_steps+=("$(printf '%q ' "$@")"); }

end_script() {
  # A time limit's TERM that comes now must not cut the clean-up short.
  trap '' TERM INT
  local i reversed=()
  for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do reversed+=("${session_pids[i]}"); done
  [ ${#reversed[@]} -eq 0 ] || stop_processes "${reversed[@]}"
  end_desktop_session
  for ((i = ${#exit_steps[@]} - 1; i >= 0; i--)); do eval "${exit_steps[i]}" || true; done
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap end_script EXIT
# A time limit's TERM still ends everything this script started.
trap 'exit 143' TERM
trap 'exit 130' INT

use_null_sink() {
  source scripts/null_sink.sh
  start_null_sink
  at_exit stop_null_sink
}

# Starts Xvfb on a free display and waits until it takes connections. Without
# -noreset the server resets when its last client leaves (the check below, a
# bus launcher) and refuses the program that connects meanwhile. A server that
# never takes connections is ended and another one started.
start_virtual_display() {
  local attempt
  for attempt in 1 2 3; do
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" >>"$scratch/xvfb.log" 2>&1 &
    local xvfb=$!
    for _ in $(seq 1 300); do
      [ -s "$scratch/display" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$scratch/display" ]; then
      export DISPLAY=":$(head -n 1 "$scratch/display")"
      # The number comes before the server takes connections on a busy machine.
      for _ in $(seq 1 300); do
        kill -0 "$xvfb" 2>/dev/null || break
        if xdpyinfo >/dev/null 2>&1; then
          desktop_pids+=("$xvfb")
          return 0
        fi
        sleep 0.1
      done
    fi
    echo "virtual display, attempt $attempt: no connection to ${DISPLAY:-(no number)}" >&2
    stop_processes "$xvfb"
  done
  echo "no virtual display could be started; Xvfb said:" >&2
  cat "$scratch/xvfb.log" >&2
  return 1
}

# A window manager as on every user's desktop: it frames the windows, gives the
# focus back to the main window when a dialog closes, and closes the active
# window on Alt+F4. It manages the display once the root window names its check
# window and that window names Metacity.
start_window_manager() {
  metacity --replace --sm-disable --compositor=none >>"$scratch/wm.log" 2>&1 &
  local wm=$!
  desktop_pids+=("$wm")
  local check
  for _ in $(seq 1 200); do
    kill -0 "$wm" 2>/dev/null || break
    check="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')"
    if [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Metacity"'; then
      return 0
    fi
    sleep 0.1
  done
  echo "metacity does not manage the display; it said:" >&2
  cat "$scratch/wm.log" >&2
  return 1
}

start_desktop_session() {
  start_virtual_display
  eval "$(within 30 dbus-launch --sh-syntax)"
  desktop_pids+=("$DBUS_SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
  desktop_pids+=($!)
  start_window_manager
}

end_desktop_session() {
  # A speech-dispatcher the program started on its own in this session.
  local speechd_pid
  for speechd_pid in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid; do
    [ -s "$speechd_pid" ] && kill "$(cat "$speechd_pid")" 2>/dev/null || true
  done
  local i reversed=()
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do reversed+=("${desktop_pids[i]}"); done
  [ ${#reversed[@]} -eq 0 ] || stop_processes "${reversed[@]}"
  desktop_pids=()
}

# copy_program DIR [SETTINGS]: the program and its data in DIR, without the
# settings file and memory image of earlier runs; SETTINGS is written as the
# settings file when given.
copy_program() {
  local dir="$1"
  mkdir -p "$dir"
  cp -r "$run_dir"/. "$dir/"
  rm -f "$dir/kalvera.ini" "$dir/ram.dat"
  if [ $# -ge 2 ]; then printf '%s' "$2" >"$dir/kalvera.ini"; fi
}

# start_program DIR [VAR=VALUE...] [-- COMMAND...]: DIR/kalvera started in DIR
# on the session's display with the accessibility bus on and SDL's dummy audio
# driver, unless the variables given say otherwise; COMMAND, when given, runs
# the program (as in "COMMAND... ./kalvera"). Sets $program to the process
# started and $program_log to the file that takes its output (DIR.out).
start_program() {
  local dir="$1" vars=() wrapper=()
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  wrapper=("$@")
  program_log="${dir%/}.out"
  (cd "$dir" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
    "${vars[@]}" "${wrapper[@]}" ./kalvera) >"$program_log" 2>&1 &
  program=$!
  session_pids+=("$program")
}

print_program_log() {
  echo "---- program output ----"
  cat "$program_log" 2>/dev/null || true
}

# Waits until the main window is shown (30 s unless told) and makes it the
# active window; sets $window.
wait_for_window() {
  local deadline=$((SECONDS + ${1:-30}))
  window=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    window="$(xdotool search --onlyvisible --name '^kalvera - ' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    if ! kill -0 "$program" 2>/dev/null; then
      echo "the program ended before its window showed"
      print_program_log
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "no window of the program within ${1:-30} s"
    print_program_log
    return 1
  fi
  activate_window
}

# Makes $window the active window, through the window manager.
activate_window() {
  within 20 xdotool windowactivate --sync "$window"
}

# Ends the program with Alt+F4 on its window and waits for it to end (10 s
# unless told). Fails when it is still there or ended with a status other
# than 0.
end_program() {
  local limit="${1:-10}" status=0
  activate_window
  xdotool key alt+F4
  local deadline=$((SECONDS + limit))
  while kill -0 "$program" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then
    echo "Alt+F4 did not end the program within $limit s"
    print_program_log
    return 1
  fi
  wait "$program" || status=$?
  echo "Alt+F4 ended the program with status $status"
  if [ "$status" -ne 0 ]; then
    print_program_log
    return 1
  fi
}

# run_python FILE [ARGS...]: tests/e2e/FILE with Debian's Python (pyatspi),
# for 5 minutes at the most; on a fault the program's output is shown.
run_python() {
  local file="$1"
  shift
  if ! within 300 /usr/bin/python3 "$here/$file" "$@"; then
    print_program_log
    return 1
  fi
}

# The text of the message box the program shows, once there is one (20 s
# unless told); fails when none comes.
message_box() {
  within 60 /usr/bin/python3 "$here/atspi_read.py" box "${1:-20}"
}

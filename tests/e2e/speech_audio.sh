#!/usr/bin/env bash
# Speech as a user hears it: the real program plays into a PulseAudio null sink
# whose monitor is recorded. Start asks its first question aloud; a Shift press
# (a key-down that types nothing) must cut the question off, so that the rest of
# it is never heard. Checked for the chosen voice (espeak-ng through SDL), the
# system voice (speech-dispatcher), and without a reachable speech-dispatcher,
# where one message box says so and the chosen voice still speaks.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
chmod 755 "$scratch"
source scripts/null_sink.sh
source "$here/support/desktop_session.sh"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  stop_null_sink
  rm -rf "$scratch"
}
start_null_sink
trap cleanup EXIT

start_desktop_session

# Where the recording is now, in seconds (48 kHz, 16-bit mono): events are
# placed on the recording's own time line.
position() { echo "$(stat -c %s "$1") / 96000" | bc -l | awk '{printf "%.3f", $1}'; }
# The loudest sample (0..1) of the recording between two offsets in seconds.
peak() {
  sox -t raw -r 48000 -e signed -b 16 -c 1 "$1" -n trim "$2" "=$3" stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}'
}
louder() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# run_case NAME SETTINGS PRESS_SHIFT [ENV...]: records while Start asks its question.
run_case() {
  local name="$1" settings="$2" press_shift="$3"
  shift 3
  local app="$scratch/$name"
  mkdir -p "$app"
  cp -r "$run_dir"/. "$app/"
  rm -f "$app/kalvera.ini" "$app/ram.dat"
  [ -n "$settings" ] && printf '%s' "$settings" >"$app/kalvera.ini"

  local raw="$scratch/$name.raw"
  parec -d kalvera_null.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$raw" &
  local recorder=$!
  pids+=("$recorder")
  for _ in $(seq 1 100); do [ -s "$raw" ] && break; sleep 0.05; done
  (cd "$app" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio "$@" \
    ./kalvera) >"$scratch/$name.out" 2>&1 &
  local program=$!
  pids+=("$program")
  if [ "${EXPECT_BOX:-}" != "" ]; then
    local text
    if ! text="$(/usr/bin/python3 "$here/atspi_read.py" box 20)" || [[ "$text" != *"$EXPECT_BOX"* ]]; then
      echo "$name: expected a message box with '$EXPECT_BOX', got: ${text:-none}"
      return 1
    fi
    echo "$name: the message box says: ${text//$'\n'/ }"
    xdotool key Return
  fi
  local window
  window="$(xdotool search --sync --name '^kalvera - ' | head -1)"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  local started key_at
  started="$(position "$raw")"
  xdotool key ctrl+s
  sleep 0.7
  key_at="$(position "$raw")"
  $press_shift && xdotool key shift
  sleep 2.5
  kill "$program" "$recorder" 2>/dev/null || true
  wait "$program" "$recorder" 2>/dev/null || true

  CASE_BEFORE_KEY="$(peak "$raw" "$started" "$key_at")"
  CASE_AFTER_KEY="$(peak "$raw" "$(echo "$key_at + 0.25" | bc -l)" "$(echo "$key_at + 2.2" | bc -l)")"
  echo "$name: loudest before the key ${CASE_BEFORE_KEY:-?}, after it ${CASE_AFTER_KEY:-?}"
}

audible=0.05
quiet=0.01
status=0
check() {
  local name="$1" after_should_be="$2"
  if ! louder "${CASE_BEFORE_KEY:-0}" "$audible"; then
    echo "$name: the question was not heard"
    cat "$scratch/$name.out"
    status=1
  fi
  if [ "$after_should_be" = quiet ] && louder "${CASE_AFTER_KEY:-1}" "$quiet"; then
    echo "$name: speech went on after the key"
    status=1
  fi
  if [ "$after_should_be" = heard ] && ! louder "${CASE_AFTER_KEY:-0}" "$audible"; then
    echo "$name: the question is too short to show that the key cut it"
    status=1
  fi
}

run_case chosen_uncut "" false
check chosen_uncut heard
run_case chosen_cut "" true
check chosen_cut quiet
run_case system_cut $'[voice]\r\nvoiceallowed=1\r\nSAPI5=1\r\n' true
check system_cut quiet
EXPECT_BOX="speech-dispatcher" run_case no_service "" true SPEECHD_ADDRESS=unix_socket:"$scratch/no-such-socket"
check no_service quiet
[ "$status" -eq 0 ] && echo "speech heard, and cut by a key, under both voices"
exit "$status"

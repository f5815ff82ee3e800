#!/usr/bin/env bash
# Speech as a user hears it: the real program plays into a PulseAudio null sink
# whose monitor is recorded. Start asks its first question aloud; a Shift press
# (a key-down that types nothing) must cut the question off, so that the rest of
# it is never heard. Checked for the chosen voice (espeak-ng through the program's own output), the
# system voice (speech-dispatcher), and without a reachable speech-dispatcher,
# where one message box says so and the chosen voice still speaks.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

use_null_sink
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
  if [ -n "$settings" ]; then copy_program "$app" "$settings"; else copy_program "$app"; fi

  local raw="$scratch/$name.raw"
  record_null_sink "$raw"
  session_pids+=("$recorder")
  start_program "$app" SDL_AUDIODRIVER=pulseaudio "$@"
  if [ "${EXPECT_BOX:-}" != "" ]; then
    local text
    if ! text="$(message_box)" || [[ "$text" != *"$EXPECT_BOX"* ]]; then
      echo "$name: expected a message box with '$EXPECT_BOX', got: ${text:-none}"
      return 1
    fi
    echo "$name: the message box says: ${text//$'\n'/ }"
    xdotool key Return
  fi
  wait_for_window
  sleep 0.5
  local started key_at
  started="$(position "$raw")"
  xdotool key ctrl+s
  sleep 0.7
  key_at="$(position "$raw")"
  $press_shift && xdotool key shift
  sleep 2.5
  stop_processes "$program" "$recorder"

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

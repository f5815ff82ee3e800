#!/usr/bin/env bash
# Prints the CPU time that the program and its sound server use while the game
# waits for a letter: the real program on a virtual display, playing into a
# PulseAudio null sink (the server the program would have on a desktop). Twice:
# with speech-dispatcher, which the program starts and whose output module may
# keep a stream of its own open (it is named among the streams), and without
# it (the program says so once in a message box), where only the program's
# own sound is left.
# Usage: bash bench/idle_cpu.sh [build folder, default build] [seconds, default 10] [runs, default 3]
# Run after a build; the figures are per run, then the medians.
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
runs="${3:-3}"
source "$(dirname "$0")/../tests/e2e/support/desktop_session.sh"
[[ "$build" = /* ]] || build="$PWD/$build"
run_dir="$build/run"

use_null_sink
start_desktop_session
server="$(cat "$NULL_SINK_DIR/pulse/pid")"

# Nanoseconds on a CPU of every thread of a process.
cpu_ns() {
  local total=0 used _
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r used _ <"$stat" 2>/dev/null || continue
    total=$((total + used))
  done
  echo "$total"
}
# The clients that have a stream open on the server.
stream_owners() {
  local clients
  clients="$(within 10 pactl list short clients)"
  within 10 pactl list short sink-inputs | while read -r _ _ client _; do
    awk -v c="$client" '$1 == c {print $3}' <<<"$clients"
  done | tr '\n' ' '
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# measure LABEL [VAR=VALUE...]: the runs of one case and their medians.
measure() {
  local label="$1"
  shift
  program_figures=()
  server_figures=()
  echo "== $label"
  for run in $(seq 1 "$runs"); do
    app="$scratch/$label$run"
    copy_program "$app"
    start_program "$app" SDL_AUDIODRIVER=pulseaudio "$@"
    if [ $# -gt 0 ]; then
      message_box >/dev/null || true
      xdotool key Return
    fi
    wait_for_window
    sleep 0.5
    xdotool key ctrl+s  # a new game: the question, then the letter prompt
    sleep 1.5
    xdotool key shift   # the question cut short, as by a user who knows it
    sleep 2             # the last sound played out
    program_before="$(cpu_ns "$program")"
    server_before="$(cpu_ns "$server")"
    sleep "$seconds"
    program_ms=$((($(cpu_ns "$program") - program_before) / 1000000))
    server_ms=$((($(cpu_ns "$server") - server_before) / 1000000))
    echo "run $run: over $seconds s at the letter prompt, the program used $program_ms ms of CPU, the sound server $server_ms ms"
    echo "  streams open at the end, by client: $(stream_owners)"
    program_figures+=("$program_ms")
    server_figures+=("$server_ms")
    stop_processes "$program"
    # speech-dispatcher ends with the program's session, as after a log-out.
    for pid_file in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid; do
      [ -s "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null || true
    done
    sleep 0.5
  done

  program_median="$(printf '%s\n' "${program_figures[@]}" | median)"
  server_median="$(printf '%s\n' "${server_figures[@]}" | median)"
  echo "$label, median over $runs runs: program $program_median ms, sound server $server_median ms," \
    "together $((program_median + server_median)) ms in $seconds s" \
    "($(echo "scale=2; ($program_median + $server_median) / ($seconds * 10)" | bc) % of a core)"
}

measure with_speech_dispatcher
measure without_speech_dispatcher SPEECHD_ADDRESS="unix_socket:$scratch/no-such-socket"

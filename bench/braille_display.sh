#!/usr/bin/env bash
# Prints the time from PRINT to the line at a Braille display: BRLTTY's Virtual
# driver connects to this script's socket, and bench_braille_display PRINTs.
# Then what the display costs the speech path: the chosen voice's texts PRINTed
# and cut by a key, at a null sink's monitor, without and with the display.
# Usage: bash bench/braille_display.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
folder="$(mktemp -d)"
source scripts/null_sink.sh
trap '[ -z "${NULL_SINK_DIR:-}" ] || stop_null_sink; rm -rf "$folder"' EXIT
mkdir "$folder/print" "$folder/speech"
timeout 120 python3 bench/braille_display_latency.py "$folder/print" "$build/bench/bench_braille_display"
start_null_sink
SDL_AUDIODRIVER=pulseaudio timeout 300 python3 bench/braille_display_latency.py "$folder/speech" \
  "$build/bench/bench_speech_latency" kalvera_null.monitor --braille-display

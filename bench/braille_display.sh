#!/usr/bin/env bash
# Prints the time from PRINT to the line at a Braille display: BRLTTY's Virtual
# driver connects to this script's socket, and bench_braille_display PRINTs.
# Usage: bash bench/braille_display.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
timeout 120 python3 bench/braille_display_latency.py "$folder" "$build/bench/bench_braille_display"

#!/usr/bin/env bash
# Prints the speech latency figures measured at a null sink's monitor.
# Usage: bash bench/speech_latency.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
source scripts/null_sink.sh
start_null_sink
trap stop_null_sink EXIT
SDL_AUDIODRIVER=pulseaudio "$build/bench/bench_speech_latency" kalvera_null.monitor

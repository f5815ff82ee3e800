#!/usr/bin/env bash
# The screen review in a real game, as a user hears it: at the letter prompt Up
# opens the review, Down reads the next row aloud in the chosen voice (recorded
# from a PulseAudio null sink), Escape returns, and the next letter typed is
# taken by the game.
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

app="$scratch/app"
mkdir -p "$app"
cp -r "$run_dir"/. "$app/"
rm -f "$app/kalvera.ini" "$app/ram.dat"

raw="$scratch/audio.raw"
parec -d kalvera_null.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$raw" &
pids+=($!)
(cd "$app" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
  ./kalvera) >"$scratch/out.txt" 2>&1 &
program=$!
pids+=("$program")

if ! /usr/bin/python3 "$here/review_game.py" "$raw"; then
  cat "$scratch/out.txt"
  exit 1
fi
xdotool key alt+F4
for _ in $(seq 1 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
echo "review: opened in a game, a row heard, the game went on"

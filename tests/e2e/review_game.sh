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
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_null_sink
  rm -rf "$scratch"
}
start_null_sink
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
# The number comes before the server takes connections on a busy machine.
for _ in $(seq 1 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
pids+=($!)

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

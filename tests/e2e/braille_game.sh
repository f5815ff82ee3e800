#!/usr/bin/env bash
# A hangman game played in Braille mode on the real program, under Xvfb with an
# accessibility bus, and the Braille switch surviving a restart.
set -euo pipefail
cd "$(dirname "$0")/../.."
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The executable in a folder of its own, so its settings file starts new.
cp "$run_dir/kalvera" "$scratch/kalvera"

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.txt" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
display=":$(head -n 1 "$scratch/display")"

export DISPLAY="$display" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/audio.raw"
if ! dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    exec /usr/bin/python3 "$0" "$1" "$2" "$3"' \
    tests/e2e/braille_game.py "$run_dir" "$scratch/kalvera" "$scratch/out.txt"; then
  echo "program output:"
  cat "$scratch/out.txt"
  exit 1
fi

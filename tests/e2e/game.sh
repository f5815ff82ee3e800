#!/usr/bin/env bash
# The real program under Xvfb: a whole game played with real key events
# (xdotool) and read through the accessibility bus as a screen reader reads it;
# the sound goes to a file through SDL's disk audio driver. Alt+F4 then ends
# the program at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
source "$here/support/desktop_session.sh"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program and its data in a folder of their own; speech off, so that only
# the machine's sounds reach the recording.
cp -r "$run_dir"/. "$scratch/"
rm -f "$scratch/kalvera.ini" "$scratch/ram.dat"
printf '[voice]\nvoiceallowed=0\n' >"$scratch/kalvera.ini"

start_desktop_session

(cd "$scratch" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$scratch/audio.raw" exec ./kalvera) >"$scratch/out.txt" 2>&1 &
program=$!
pids+=("$program")

if ! /usr/bin/python3 "$here/play_hangman.py"; then
  cat "$scratch/out.txt"
  exit 1
fi

xdotool key alt+F4
for _ in $(seq 1 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
  echo "Alt+F4 did not end the program"
  exit 1
fi
status=0
wait "$program" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status"
  cat "$scratch/out.txt"
  exit 1
fi
# The memory image written at the normal end, and the hanging tune in what was heard.
if [ "$(stat -c %s "$scratch/ram.dat" 2>/dev/null || echo 0)" -ne 65536 ]; then
  echo "Alt+F4 did not leave a 65,536-byte ram.dat"
  exit 1
fi
/usr/bin/python3 "$here/find_tune.py" "$scratch/audio.raw" hanging
echo "game: played, read, heard and ended"

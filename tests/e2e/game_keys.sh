#!/usr/bin/env bash
# The real program under Xvfb, a key held down with auto-repeat for 10 seconds
# during a game, then 1000 keys in one burst (tests/e2e/game_keys.py): the held
# key types once, no hang, no growth of memory. The program runs under GNU time, whose peak
# memory for the whole session (two games) must stay under 80 MB.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
pids=()
source "$here/support/desktop_session.sh"
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT
readonly peak_limit_kb=$((80 * 1024))

start_desktop_session

cp -r "$run_dir"/. "$scratch/"
rm -f "$scratch/kalvera.ini" "$scratch/ram.dat"
printf '[voice]\nvoiceallowed=0\n' >"$scratch/kalvera.ini"

(cd "$scratch" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
  exec /usr/bin/time -v -o "$scratch/time.txt" ./kalvera) >"$scratch/out.txt" 2>&1 &
timer=$!
pids+=("$timer")
program=""
for _ in $(seq 1 100); do
  program="$(pgrep -P "$timer" -x kalvera || true)"
  [ -n "$program" ] && break
  sleep 0.1
done
[ -n "$program" ] || { echo "the program did not start"; cat "$scratch/out.txt"; exit 1; }

if ! /usr/bin/python3 "$here/game_keys.py" "$program"; then
  cat "$scratch/out.txt"
  exit 1
fi
xdotool windowfocus --sync "$(xdotool search --name '^kalvera - ' | head -1)"
xdotool key alt+F4
for _ in $(seq 1 100); do kill -0 "$timer" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$timer" 2>/dev/null; then
  echo "Alt+F4 did not end the program"
  exit 1
fi
wait "$timer" || { echo "the program did not end cleanly"; cat "$scratch/out.txt" "$scratch/time.txt"; exit 1; }
peak_kb="$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$scratch/time.txt")"
echo "peak memory of the program over two games: $peak_kb kB"
if [ "$peak_kb" -ge "$peak_limit_kb" ]; then
  echo "the peak memory is over 80 MB"
  exit 1
fi

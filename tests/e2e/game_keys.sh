#!/usr/bin/env bash
# The real program under Xvfb, a key held down with auto-repeat for 10 seconds
# during a game, then 1000 keys in one burst (tests/e2e/game_keys.py): the held
# key types once, no hang, no growth of memory. The program runs under GNU time, whose peak
# memory for the whole session (two games) must stay under 80 MB.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"
readonly peak_limit_kb=$((80 * 1024))

copy_program "$scratch/app" $'[voice]\nvoiceallowed=0\n'
start_desktop_session
start_program "$scratch/app" -- /usr/bin/time -v -o "$scratch/time.txt"
# $program is GNU time; the program is its child.
kalvera=""
for _ in $(seq 1 100); do
  kalvera="$(pgrep -P "$program" -x kalvera || true)"
  [ -n "$kalvera" ] && break
  sleep 0.1
done
[ -n "$kalvera" ] || { echo "the program did not start"; print_program_log; exit 1; }
wait_for_window
run_python game_keys.py "$kalvera"
end_program || { cat "$scratch/time.txt"; exit 1; }
peak_kb="$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$scratch/time.txt")"
echo "peak memory of the program over two games: $peak_kb kB"
if [ "$peak_kb" -ge "$peak_limit_kb" ]; then
  echo "the peak memory is over 80 MB"
  exit 1
fi

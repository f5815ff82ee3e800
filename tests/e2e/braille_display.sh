#!/usr/bin/env bash
# The game on a Braille display: a real BRLTTY with its Virtual driver, this
# test being the display (braille_display.py). Also: a start without BRLTTY
# takes no longer than a start with the display switched off. Started as root,
# it all runs once more as a normal user (support/as_normal_user.sh).
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"
source "$here/support/as_normal_user.sh"
echo "braille display: as $(id -un) (uid $(id -u))"

# BRLTTY makes its socket there; as root it makes the folder, and makes it
# writable for all.
if [ "$(id -u)" -ne 0 ] && [ ! -w /var/lib/BrlAPI ]; then
  echo "BRLTTY cannot make its socket as $(id -un): /var/lib/BrlAPI is missing or not writable"
  echo "(BRLTTY run once as root makes it writable for all)"
  exit 1
fi

# A BrlAPI port no other run uses. Other runs of this test or of the
# benchmark may be on at the same time: a program of theirs on our BRLTTY would
# take the display and its keys. This script's process id is no other running
# process's, so a port named after it is no other run's. A name whose lock a
# killed BRLTTY left behind is passed over: BRLTTY refuses it while another
# process has that process id. BRLTTY's folders are the test's own.
port=""
for digit in 0 1 2 3 4 5 6 7 8 9; do
  if [ ! -e "/var/lib/BrlAPI/.$$$digit" ]; then
    port="$$$digit"
    break
  fi
done
if [ -z "$port" ]; then
  echo "every BrlAPI port named after process $$ has a lock left in /var/lib/BrlAPI"
  exit 1
fi
display_dir="$scratch/brltty"
mkdir -p "$display_dir"
brlapi=(BRLAPI_HOST=":$port" BRLAPI_AUTH=none)
at_exit sh -c "[ -s '$display_dir/pid' ] && kill \$(cat '$display_dir/pid') 2>/dev/null || true"

start_desktop_session

# How long from the start to the window: without BRLTTY, and switched off.
time_to_window() {
  local dir="$1" started
  shift
  started=$(date +%s%N)
  start_program "$dir" "$@"
  wait_for_window
  echo $((($(date +%s%N) - started) / 1000000))
  end_program >/dev/null
}
copy_program "$scratch/none"
copy_program "$scratch/off"
printf '[environment]\r\nbrailledisplay=0\r\n' >"$scratch/off/kalvera.ini"
# Each twice, in turns, the faster of the two counting: the first start of
# all pays for cold caches.
without_brltty=999999
switched_off=999999
for _ in 1 2; do
  took=$(time_to_window "$scratch/off" "${brlapi[@]}" | tail -1)
  [ "$took" -lt "$switched_off" ] && switched_off=$took
  took=$(time_to_window "$scratch/none" "${brlapi[@]}" | tail -1)
  [ "$took" -lt "$without_brltty" ] && without_brltty=$took
done
echo "start to window: ${without_brltty} ms without BRLTTY, ${switched_off} ms switched off"
if [ "$without_brltty" -gt $((switched_off + 300)) ]; then
  echo "a start without BRLTTY is slower than one switched off"
  exit 1
fi

copy_program "$scratch/app"
start_program "$scratch/app" "${brlapi[@]}"
wait_for_window
run_python braille_display.py play "$program" "$display_dir" "$port"
end_program
echo "braille display: passed as $(id -un)"

if [ "$(id -u)" -eq 0 ]; then
  end_desktop_session
  run_as_normal_user braille_display.sh
  echo "braille display: passed as root and as $normal_user"
fi

#!/usr/bin/env bash
# Large print and high contrast in the real program (Xvfb 1280 x 1024,
# metacity): the text sizes, a maximised window and the colour schemes
# measured from screenshots; the settings back after a restart; a first run
# under a desktop settings service with text scaling 1.5 opens at 150 %.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

# The normal size stored, so the desktop's settings service (which the bus
# would start) is not asked before the stand-in below owns its name.
copy_program "$scratch/app" $'[voice]\r\nvoiceallowed=0\r\n[display]\r\nzoom=100\r\n'
start_desktop_session

# One run of the program and one phase of the checks (large_print.py).
run_phase() {
  start_program "$scratch/app"
  wait_for_window
  run_python large_print.py "$1" "$scratch/figures.json"
  end_program
}

run_phase sizes
grep -qi '^\[display\]' "$scratch/app/kalvera.ini" || { echo "FAIL: no [display] section written"; exit 1; }
run_phase restarted

# A first run under a desktop that asks for large text: nothing stored.
printf '[voice]\r\nvoiceallowed=0\r\n' >"$scratch/app/kalvera.ini"
/usr/bin/python3 "$here/fake_settings_portal.py" org.gnome.desktop.interface/text-scaling-factor=d:1.5 \
  >"$scratch/portal.txt" 2>&1 &
session_pids+=($!)
for _ in $(seq 1 300); do grep -q ready "$scratch/portal.txt" && break; sleep 0.1; done
grep -q ready "$scratch/portal.txt" || { echo "FAIL: the stand-in settings service never started"; cat "$scratch/portal.txt"; exit 1; }
run_phase desktop
if grep -qi '^\[display\]' "$scratch/app/kalvera.ini"; then
  echo "FAIL: following the desktop wrote display settings"
  exit 1
fi
echo "large print: all checks passed"

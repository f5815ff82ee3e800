#!/usr/bin/env bash
# Large print and high contrast in the real program (Xvfb 1280 x 1024,
# metacity): the text sizes, a maximised window and the colour schemes
# measured from screenshots; the settings back after a restart; a first run
# under a desktop settings service with text scaling 1.5 opens at 150 %; under
# one with text scaling 2.0 and dark high contrast at 200 % white on black,
# and a change of colours or of size alone keeps the rest of that look.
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

# The stand-in desktop settings service, answering with the values given.
portal=""
start_portal() {
  /usr/bin/python3 "$here/fake_settings_portal.py" "$@" >"$scratch/portal.txt" 2>&1 &
  portal=$!
  session_pids+=("$portal")
  for _ in $(seq 1 300); do grep -q ready "$scratch/portal.txt" && break; sleep 0.1; done
  grep -q ready "$scratch/portal.txt" || { echo "FAIL: the stand-in settings service never started"; cat "$scratch/portal.txt"; exit 1; }
}
stop_portal() {
  stop_processes "$portal"
  local pid kept=()
  for pid in "${session_pids[@]}"; do [ "$pid" = "$portal" ] || kept+=("$pid"); done
  session_pids=("${kept[@]}")
  portal=""
}
no_display_settings() { printf '[voice]\r\nvoiceallowed=0\r\n' >"$scratch/app/kalvera.ini"; }
# stored KEY VALUE: the settings file holds the display key with that value.
stored() {
  tr -d '\r' <"$scratch/app/kalvera.ini" | grep -qix "$1=$2" || {
    echo "FAIL: [display] $1=$2 not stored; the file:"
    cat "$scratch/app/kalvera.ini"
    exit 1
  }
}

# A first run under a desktop that asks for large text: nothing stored.
no_display_settings
start_portal org.gnome.desktop.interface/text-scaling-factor=d:1.5
run_phase desktop
if grep -qi '^\[display\]' "$scratch/app/kalvera.ini"; then
  echo "FAIL: following the desktop wrote display settings"
  exit 1
fi
stop_portal

# A desktop with large text and dark high contrast. Each change stores the
# whole look on the screen, so the next start shows it again without the
# desktop (its service is gone then).
dark_desktop=(org.gnome.desktop.interface/text-scaling-factor=d:2.0
  org.gnome.desktop.a11y.interface/high-contrast=b:true org.freedesktop.appearance/color-scheme=u:1)
no_display_settings
start_portal "${dark_desktop[@]}"
run_phase dark_next_scheme
stop_portal
stored zoom 200
stored scheme 2
run_phase dark_scheme_kept

no_display_settings
start_portal "${dark_desktop[@]}"
run_phase dark_normal_size
stop_portal
stored zoom 100
stored scheme 1
run_phase dark_size_kept
echo "large print: all checks passed"

#!/usr/bin/env bash
# Large print and high contrast in the real program under Xvfb (1280 x 1024)
# with metacity: the text sizes, a maximised window and the colour schemes
# measured from screenshots and the accessible text's character boxes; the
# settings back after a restart; a first run under a desktop settings service
# with text scaling 1.5 opens at 150 %.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
scratch="$(mktemp -d)"
source "$here/support/desktop_session.sh"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT

cp -r build/run/. "$scratch/app"
rm -f "$scratch/app/ram.dat"
# The normal size stored, so the desktop's settings service (which the bus
# would start) is not asked before the fake one below owns its name.
printf '[voice]\r\nvoiceallowed=0\r\n[display]\r\nzoom=100\r\n' >"$scratch/app/kalvera.ini"

start_desktop_session
metacity --sm-disable >"$scratch/metacity.log" 2>&1 &
desktop_pids+=($!)

# One run of the program and one phase of the checks; the program must end by
# itself (Alt+F4) within the time limit.
run_phase() {
  (cd "$scratch/app" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy exec ./kalvera) \
    >"$scratch/out.txt" 2>&1 &
  local program=$!
  pids+=("$program")
  if ! (cd "$here" && timeout 180 /usr/bin/python3 large_print.py "$1" "$scratch/figures.json"); then
    cat "$scratch/out.txt"
    exit 1
  fi
  for _ in $(seq 1 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

run_phase sizes
grep -qi '^\[display\]' "$scratch/app/kalvera.ini" || { echo "FAIL: no [display] section written"; exit 1; }
run_phase restarted

# A first run under a desktop that asks for large text: nothing stored.
printf '[voice]\r\nvoiceallowed=0\r\n' >"$scratch/app/kalvera.ini"
/usr/bin/python3 "$here/fake_settings_portal.py" org.gnome.desktop.interface/text-scaling-factor=d:1.5 \
  >"$scratch/portal.txt" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do grep -q ready "$scratch/portal.txt" && break; sleep 0.1; done
grep -q ready "$scratch/portal.txt" || { echo "FAIL: the fake settings service never started"; cat "$scratch/portal.txt"; exit 1; }
run_phase desktop
if grep -qi '^\[display\]' "$scratch/app/kalvera.ini"; then
  echo "FAIL: following the desktop wrote display settings"
  exit 1
fi
echo "large print: all checks passed"

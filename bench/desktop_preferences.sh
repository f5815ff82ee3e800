#!/usr/bin/env bash
# Prints how long the start waits for the desktop's settings service, on a
# session bus of its own with the stand-in service (tests/e2e/
# fake_settings_portal.py) answering at once, answering each question 0.9 s
# late, and never answering. Each wait is one deadline of a second for all
# the questions together, so every round must end within 2 s; fails otherwise.
# Usage: bash bench/desktop_preferences.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
limit_s=2.0
scratch="$(mktemp -d)"
portal=""
bus_pid=""
finish() {
  [ -z "$portal" ] || { kill "$portal" 2>/dev/null || true; wait "$portal" 2>/dev/null || true; }
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
eval "$(timeout 30 dbus-launch --sh-syntax)"
bus_pid="$DBUS_SESSION_BUS_PID"

failed=0
for mode in "at once:" "0.9 s late:--answer-after=0.9" "never:--never-answer"; do
  name="${mode%%:*}"
  options=()
  [ -z "${mode#*:}" ] || options=("${mode#*:}")
  /usr/bin/python3 tests/e2e/fake_settings_portal.py "${options[@]}" \
    org.gnome.desktop.interface/text-scaling-factor=d:2.0 \
    org.gnome.desktop.a11y.interface/high-contrast=b:true \
    org.freedesktop.appearance/color-scheme=u:1 >"$scratch/portal.txt" 2>&1 &
  portal=$!
  for _ in $(seq 1 300); do grep -q ready "$scratch/portal.txt" && break; sleep 0.1; done
  grep -q ready "$scratch/portal.txt" || { echo "the stand-in service never started"; cat "$scratch/portal.txt"; exit 1; }
  echo "== the service answers $name"
  timeout 60 "$build/bench/bench_desktop_preferences" "$limit_s" || failed=1
  kill "$portal"
  wait "$portal" 2>/dev/null || true
  portal=""
done
[ "$failed" -eq 0 ] || { echo "FAIL: a round waited longer than $limit_s s"; exit 1; }

#!/usr/bin/env bash
# Makes the pictures of the three dialogs in docs/ on a virtual X display
# (Xvfb, with twm to draw the window titles): builds the picture tool, runs it,
# and stops the display again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target dialog_screenshots
mkdir -p docs

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset &
xvfb_pid=$!
wm_pid=
cleanup() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
if command -v twm >/dev/null; then
  DISPLAY=$display twm >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.5
else
  echo "twm is not installed: the pictures will have no window titles" >&2
fi
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tools/dialog_screenshots" docs

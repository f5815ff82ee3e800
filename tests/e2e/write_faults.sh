#!/usr/bin/env bash
# The real program with its settings file and memory image where writes fail:
#  - a read-only folder (a read-only bind mount when this script may mount,
#    else a folder without write permission for a user who is not root);
#  - a full file system (a small tmpfs filled to the last block when this
#    script may mount, else a file-size limit of 0: ulimit -f 0, SIGXFSZ ignored).
# Ctrl+B (the Braille switch, which writes the settings file) and Alt+F4 (which
# saves ram.dat before the end) must each show an error box naming the file,
# the program must go on, and the old files must stay byte for byte as they were.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
chmod 755 "$scratch"
pids=()
mounts=()
source "$here/support/desktop_session.sh"
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

can_mount=false
if [ "$(id -u)" -eq 0 ] && mkdir -p "$scratch/probe" && mount -t tmpfs -o size=4k tmpfs "$scratch/probe" 2>/dev/null; then
  umount "$scratch/probe"
  can_mount=true
fi
rmdir "$scratch/probe" 2>/dev/null || true
start_desktop_session

# The program, its data, and the old files: speech and machine sounds off, so
# that nothing but the writes can fail.
old_settings=$'[voice]\r\nvoiceallowed=0\r\n[sounds]\r\nkalverasounds=0\r\n[keyboard]\r\nbraillekeys=0\r\n'
make_app() {
  local app="$1"
  cp -r "$run_dir"/. "$app/"
  rm -f "$app/kalvera.ini" "$app/ram.dat"
  printf '%s' "$old_settings" >"$app/kalvera.ini"
  head -c 65536 /dev/urandom >"$app/ram.dat"
  cp "$app/kalvera.ini" "$scratch/old.ini"
  cp "$app/ram.dat" "$scratch/old.ram"
}

expect_box() {
  local what="$1" wanted="$2" text
  if ! text="$(/usr/bin/python3 "$here/atspi_read.py" box 20)"; then
    echo "$what: no error box: $text"
    return 1
  fi
  if [[ "$text" != *"$wanted"* ]]; then
    echo "$what: the error box says: $text"
    return 1
  fi
  echo "$what: the error box says: ${text//$'\n'/ }"
  xdotool key Return
  # The box goes before the next step.
  for _ in $(seq 1 50); do /usr/bin/python3 "$here/atspi_read.py" box 0.2 >/dev/null || return 0; done
}

# run_case NAME HOW: HOW is ro-mount, no-permission, tmpfs or fsize.
run_case() {
  local name="$1" how="$2" app="$scratch/$1"
  mkdir -p "$app"
  case "$how" in
    tmpfs)
      mount -t tmpfs -o size=64m tmpfs "$app"
      mounts+=("$app")
      make_app "$app"
      # Fill it to the last byte.
      dd if=/dev/zero of="$app/filler" bs=64k 2>/dev/null || true
      dd if=/dev/zero of="$app/filler" bs=1 oflag=append conv=notrunc 2>/dev/null || true
      ;;
    ro-mount)
      make_app "$app"
      mount --bind "$app" "$app"
      mounts+=("$app")
      mount -o remount,bind,ro "$app"
      ;;
    no-permission | fsize)
      make_app "$app"
      [ "$how" = no-permission ] && chmod 555 "$app"
      ;;
  esac

  local files_before
  files_before="$(ls -A "$app")"
  (
    cd "$app"
    if [ "$how" = fsize ]; then
      trap '' XFSZ
      ulimit -f 0
    fi
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy exec ./kalvera
  ) >"$scratch/$name.out" 2>&1 &
  local program=$!
  pids+=("$program")
  local window
  window="$(xdotool search --sync --name '^kalvera - ' | head -1)"
  xdotool windowfocus --sync "$window"

  local failed=0
  xdotool key ctrl+b
  expect_box "$name, Braille switch" "Unable to write to $app/kalvera.ini" || failed=1
  xdotool windowfocus --sync "$window"
  xdotool key alt+F4
  expect_box "$name, end with Alt+F4" "ram.dat" || failed=1
  if ! kill -0 "$program" 2>/dev/null; then
    echo "$name: the program ended although ram.dat could not be saved"
    failed=1
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true

  cmp -s "$app/kalvera.ini" "$scratch/old.ini" || { echo "$name: kalvera.ini changed"; failed=1; }
  cmp -s "$app/ram.dat" "$scratch/old.ram" || { echo "$name: ram.dat changed"; failed=1; }
  [ "$(ls -A "$app")" = "$files_before" ] || { echo "$name: files left: $(ls -A "$app" | tr '\n' ' ')"; failed=1; }
  if [ "$failed" -ne 0 ]; then
    cat "$scratch/$name.out"
    return 1
  fi
  echo "$name: both errors shown, old files whole"
}

status=0
if $can_mount; then
  run_case read_only ro-mount || status=1
  run_case full_disk tmpfs || status=1
else
  if [ "$(id -u)" -ne 0 ]; then
    run_case read_only no-permission || status=1
  else
    echo "read_only: skipped, root may not mount here and write permission does not stop root"
  fi
  run_case full_disk fsize || status=1
fi
exit "$status"

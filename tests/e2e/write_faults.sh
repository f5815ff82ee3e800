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
source "$(dirname "$0")/support/desktop_session.sh"
mounts=()
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
at_exit unmount_all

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
  copy_program "$app" "$old_settings"
  head -c 65536 /dev/urandom >"$app/ram.dat"
  cp "$app/kalvera.ini" "$scratch/old.ini"
  cp "$app/ram.dat" "$scratch/old.ram"
}

expect_box() {
  local what="$1" wanted="$2" text
  if ! text="$(message_box)"; then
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
  for _ in $(seq 1 50); do message_box 0.2 >/dev/null || return 0; done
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
  local limit=()
  # Every write fails, and fails with an error rather than the signal.
  [ "$how" = fsize ] && limit=(bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' file-size-0)
  start_program "$app" -- "${limit[@]}"
  wait_for_window || return 1

  local failed=0
  xdotool key ctrl+b
  expect_box "$name, Braille switch" "Unable to write to $app/kalvera.ini" || failed=1
  # The window manager gives the focus back to the main window when the box closes.
  xdotool key alt+F4
  expect_box "$name, end with Alt+F4" "ram.dat" || failed=1
  if ! kill -0 "$program" 2>/dev/null; then
    echo "$name: the program ended although ram.dat could not be saved"
    failed=1
  fi
  stop_processes "$program"

  cmp -s "$app/kalvera.ini" "$scratch/old.ini" || { echo "$name: kalvera.ini changed"; failed=1; }
  cmp -s "$app/ram.dat" "$scratch/old.ram" || { echo "$name: ram.dat changed"; failed=1; }
  [ "$(ls -A "$app")" = "$files_before" ] || { echo "$name: files left: $(ls -A "$app" | tr '\n' ' ')"; failed=1; }
  if [ "$failed" -ne 0 ]; then
    print_program_log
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

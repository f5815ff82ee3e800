#!/usr/bin/env bash
# The Debian package as a school puts it on a machine: checked by lintian,
# installed with apt-get, and used by a normal user with an empty home:
# /usr/bin/kalvera under the window-script harness asks the first question
# aloud (recorded from a null sink), keeps its settings in the user's
# $XDG_CONFIG_HOME/kalvera and ram.dat in ~/.local/share/kalvera, Orca finds
# the program's script, and kalvera-basic plays the game from
# /usr/share/kalvera/programs with keys on standard input; nothing under /usr
# changes meanwhile. Then apt-get purge leaves no file of the package, and the
# user's files stay.
#
# It installs into the machine's /usr, so it needs root and apt-get; without
# them it says so and skips. The package is KALVERA_PACKAGE when that is set
# (scripts/test.sh builds it before the window scripts), else
# scripts/package.sh builds it, which takes minutes from a fresh clone:
#   sudo bash tests/e2e/package.sh
#   sudo KALVERA_PACKAGE=build-package/kalvera_1.7_amd64.deb bash tests/e2e/package.sh
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Orca, started before the program, loads the program's script from the
# package with no step of the user's: its log names the module it found.
# Orca under Xvfb sometimes hangs at its start; then both start again.
orca_finds_the_script() {
  local attempt log orca
  for attempt in 1 2 3; do
    log="$scratch/orca-$attempt.log"
    /usr/bin/python3 "$here/support/orca_logged.py" "$log" >"$scratch/orca-$attempt.out" 2>&1 &
    orca=$!
    session_pids+=("$orca")
    for _ in $(seq 100); do grep -q "ORCA: Initialized" "$log" 2>/dev/null && break; sleep 0.1; done
    program_log="$scratch/kalvera-orca-$attempt.out"
    (cd "$HOME" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
      /usr/bin/kalvera) >"$program_log" 2>&1 &
    program=$!
    session_pids+=("$program")
    for _ in $(seq 150); do
      if grep -q "SCRIPT MANAGER: Found orca.scripts.apps.kalvera" "$log" 2>/dev/null; then
        stop_processes "$program" "$orca"
        return 0
      fi
      sleep 0.1
    done
    stop_processes "$program" "$orca"
    grep -q "window:activate for \[frame | kalvera - " "$log" && break
    echo "Orca, attempt $attempt: its log shows no activation of the program's window" >&2
  done
  fail "Orca did not load orca.scripts.apps.kalvera; it said: $(grep 'SCRIPT MANAGER' "$log" | tail -n 5)"
}

# Run as the normal user, in a desktop session of its own, with the package installed.
user_part() {
  source "$(dirname "$0")/support/desktop_session.sh"
  [ -z "$(ls -A "$HOME")" ] || fail "the home is not empty: $(ls -A "$HOME")"
  # One XDG variable set, one not: the settings follow the one, ram.dat the default.
  export XDG_CONFIG_HOME="$HOME/settings"
  unset XDG_DATA_HOME
  use_null_sink
  start_desktop_session

  # Started from the home folder, as a desktop starts it.
  record_null_sink "$scratch/audio.raw"
  session_pids+=("$recorder")
  program_log="$scratch/kalvera.out"
  (cd "$HOME" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    /usr/bin/kalvera) >"$program_log" 2>&1 &
  program=$!
  session_pids+=("$program")
  wait_for_window
  run_python install_desktop.py "$scratch/audio.raw"
  end_program

  local settings="$XDG_CONFIG_HOME/kalvera/kalvera.ini" ram="$HOME/.local/share/kalvera/ram.dat"
  [ -f "$settings" ] || fail "no settings file $settings; the home holds: $(cd "$HOME" && find . | sort | tr '\n' ' ')"
  # The first run found the voices and left speech on.
  grep -q '^voiceallowed=1' "$settings" || fail "the first run did not leave speech on: $(cat "$settings")"
  [ "$(stat -c %s "$ram" 2>/dev/null || echo 0)" -eq 65536 ] || fail "Alt+F4 did not leave a 65,536-byte $ram"
  for name in kalvera.ini ram.dat; do
    [ ! -e "$HOME/$name" ] || fail "$name was written into the working folder"
  done

  # The game in a terminal: no rules, no hint, then letters until the keys run
  # out (status 1, "End of input") or the game ends (status 0).
  local status=0
  (cd "$HOME" && printf 'nnaeioulkrstvnm' | within 60 kalvera-basic --seed 1 /usr/share/kalvera/programs/sibenice.bas) \
    >"$scratch/basic.out" 2>"$scratch/basic.err" || status=$?
  grep -q 'Chceš znát pravidla hry?' "$scratch/basic.out" || fail "kalvera-basic did not ask the first question: $(cat "$scratch/basic.out" "$scratch/basic.err")"
  case "$status" in
    0) ;;
    1) grep -q 'End of input' "$scratch/basic.err" || fail "kalvera-basic ended with: $(cat "$scratch/basic.err")" ;;
    *) fail "kalvera-basic ended with status $status: $(cat "$scratch/basic.err")" ;;
  esac
  # A bare name is one of the programs that came with it.
  (cd "$HOME" && printf 'n' | within 60 kalvera-basic --seed 1 sibenice.bas) >"$scratch/bare.out" 2>&1 || true
  grep -q 'Chceš znát pravidla hry?' "$scratch/bare.out" || fail "kalvera-basic sibenice.bas: $(cat "$scratch/bare.out")"
  orca_finds_the_script
  echo "package, as $(id -un): heard the first question, Orca loaded the script, settings in $settings, ram.dat in $ram, kalvera-basic played (status $status)"
}

# Everything in /usr with its size, type, mode and time.
list_usr() { find /usr -xdev -printf '%p %s %y %m %T@\n' | LC_ALL=C sort; }

purge_if_installed() {
  dpkg-query -W kalvera >/dev/null 2>&1 || return 0
  DEBIAN_FRONTEND=noninteractive timeout 120 apt-get purge -y -qq kalvera >/dev/null
}

root_part() {
  if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
    echo "package: skipped: installing a package needs root and apt-get (run the test command as root)"
    exit 0
  fi
  source "$(dirname "$0")/support/desktop_session.sh"
  source "$here/support/as_normal_user.sh"

  local package="${KALVERA_PACKAGE:-}"
  if [ -z "$package" ]; then
    package="$(bash scripts/package.sh | tail -n 1)" || fail "scripts/package.sh"
  fi
  [ -f "$package" ] || fail "no package at $package"
  echo "package: $package"
  lintian --fail-on error "$package" >"$scratch/lintian.log" 2>&1 || fail "lintian: $(cat "$scratch/lintian.log")"
  echo "lintian: no error ($(grep -c '^W: ' "$scratch/lintian.log" || true) warnings)"

  if dpkg-query -W -f='${Status}' kalvera 2>/dev/null | grep -q 'install ok installed'; then
    echo "package: kalvera is installed already (an earlier run stopped half-way?); purged first"
    purge_if_installed
  fi
  # A copy that apt's own user can read.
  cp "$package" "$scratch/"
  chmod 644 "$scratch/$(basename "$package")"
  # A run that stops half-way leaves no package behind.
  at_exit purge_if_installed
  (cd "$scratch" && DEBIAN_FRONTEND=noninteractive within 240 apt-get install -y -q "./$(basename "$package")") \
    >"$scratch/install.log" 2>&1 || fail "apt-get install: $(cat "$scratch/install.log")"
  dpkg -L kalvera >"$scratch/files"
  local file
  for file in /usr/bin/kalvera /usr/bin/kalvera-basic /usr/share/kalvera/sounds.dat /usr/share/kalvera/czech.kbt \
    /usr/share/kalvera/czech.kky /usr/share/kalvera/programs/sibenice.bas /usr/share/applications/cz.kalvera.kalvera.desktop \
    /usr/share/metainfo/cz.kalvera.kalvera.metainfo.xml /usr/share/icons/hicolor/48x48/apps/cz.kalvera.kalvera.png \
    /usr/share/man/man1/kalvera.1.gz /usr/share/man/man1/kalvera-basic.1.gz /usr/share/doc/kalvera/copyright \
    /usr/lib/python3/dist-packages/orca/scripts/apps/kalvera.py; do
    grep -qxF "$file" "$scratch/files" && [ -f "$file" ] || fail "the package did not install $file"
  done
  desktop-file-validate /usr/share/applications/cz.kalvera.kalvera.desktop || fail "desktop-file-validate"
  appstreamcli validate --no-net /usr/share/metainfo/cz.kalvera.kalvera.metainfo.xml >/dev/null ||
    fail "appstreamcli validate"

  # The user's part, with a home of its own that is empty; the tree is a copy,
  # as the work tree may lie where the user cannot enter.
  ensure_normal_user
  local tree="$scratch/as-normal-user" group status=0
  group="$(id -g "$normal_user")"
  mkdir -p "$tree/tests" "$tree/scripts" "$tree/home"
  cp -r "$here" "$tree/tests/e2e"
  cp scripts/null_sink.sh "$tree/scripts/"
  chown -R "$normal_user:$group" "$tree"
  list_usr >"$scratch/usr.before"
  setsid timeout -k 10 200 setpriv --reuid="$normal_user" --regid="$group" --init-groups \
    env -i HOME="$tree/home" PATH="/usr/local/bin:/usr/bin:/bin" LANG=C.UTF-8 \
    bash "$tree/tests/e2e/package.sh" --as-user </dev/null &
  local pass=$!
  session_pids+=("$pass")
  wait "$pass" || status=$?
  [ "$status" -eq 0 ] || fail "the user's part ended with status $status"
  list_usr >"$scratch/usr.after"
  diff "$scratch/usr.before" "$scratch/usr.after" >"$scratch/usr.diff" || fail "/usr changed: $(cat "$scratch/usr.diff")"

  (DEBIAN_FRONTEND=noninteractive within 120 apt-get purge -y -q kalvera) >"$scratch/purge.log" 2>&1 ||
    fail "apt-get purge: $(cat "$scratch/purge.log")"
  # Every file is gone; a folder stays only where another package has it too.
  local path left=()
  while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    left+=("$path")
  done <"$scratch/files"
  [ ${#left[@]} -eq 0 ] || fail "the purge left: ${left[*]}"
  for file in settings/kalvera/kalvera.ini .local/share/kalvera/ram.dat; do
    [ -f "$tree/home/$file" ] || fail "the purge removed the user's $file"
  done
  echo "package: installed, used by a normal user, purged with nothing of it left and the user's files kept"
}

if [ "${1:-}" = --as-user ]; then user_part; else root_part; fi

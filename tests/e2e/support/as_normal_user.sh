# Sourced after desktop_session.sh by a window script started as root (as CI
# starts everything): runs a script of tests/e2e once more as a normal user.
#   run_as_normal_user SCRIPT [SECONDS]
# The user is kalvera-e2e, a system user made at the first run. It gets a copy
# of tests/e2e and build/run under $scratch, which it can reach wherever the
# work tree lies (a fresh clone may be in a folder only root can enter), and a
# home of its own there. It runs with no tty (a session of its own, input from
# /dev/null) and no systemd: setpriv changes the user without PAM or a login
# session. The script's own time limit (200 s unless told) ends all it started.

normal_user="kalvera-e2e"

# Two scripts may make the user at the same time: one of them wins.
ensure_normal_user() {
  id -u "$normal_user" >/dev/null 2>&1 && return 0
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    "$normal_user" 2>/dev/null || id -u "$normal_user" >/dev/null
}

run_as_normal_user() {
  local script="$1" limit="${2:-200}" tree="$scratch/as-normal-user" group pass status=0
  ensure_normal_user
  group="$(id -g "$normal_user")"
  mkdir -p "$tree/tests" "$tree/build" "$tree/home"
  cp -r "$here" "$tree/tests/e2e"
  cp -r "$run_dir" "$tree/build/run"
  chown -R "$normal_user:$group" "$tree"
  setsid timeout -k 10 "$limit" \
    setpriv --reuid="$normal_user" --regid="$group" --init-groups \
    env -i HOME="$tree/home" PATH="/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin" \
    LANG="${LANG:-C.UTF-8}" bash "$tree/tests/e2e/$script" </dev/null &
  pass=$!
  session_pids+=("$pass")
  wait "$pass" || status=$?
  return "$status"
}

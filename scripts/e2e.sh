#!/usr/bin/env bash
# Runs the end-to-end scripts of tests/e2e/ (all of them, or those named), each
# under a time limit (E2E_TIMEOUT seconds, 300 unless told) that ends its whole
# process group. A failing script does not stop the others; one summary line a
# script follows, and the exit status is non-zero when any failed. Run after a
# build.
set -uo pipefail
cd "$(dirname "$0")/.."
limit="${E2E_TIMEOUT:-300}"
if [ $# -gt 0 ]; then scripts=("$@"); else scripts=(tests/e2e/*.sh); fi

summary=()
failed=0
for script in "${scripts[@]}"; do
  [ -e "$script" ] || continue
  echo "== $script"
  started=$SECONDS
  # timeout puts the script in a process group of its own and signals the group.
  timeout --kill-after=15 "$limit" bash "$script" </dev/null
  status=$?
  took=$((SECONDS - started))
  if [ "$status" -eq 0 ]; then
    summary+=("pass  $script  ${took} s")
  else
    failed=$((failed + 1))
    why="status $status"
    [ "$status" -eq 124 ] || [ "$status" -eq 137 ] && why="over the time limit of $limit s"
    summary+=("FAIL  $script  ${took} s  ($why)")
  fi
done

echo "== end-to-end summary"
printf '%s\n' "${summary[@]}"
echo "e2e: $((${#summary[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]

#!/bin/sh
# The hangman game from its BASIC source, played in a terminal by kalvera-basic
# with keys on standard input: the rules, then two games lost to digits (no
# town has one), whatever towns the seed draws, then no. The run must reach
# the farewell and end with status 0, with nothing on standard error.
#   kalvera_basic_game.sh KALVERA_BASIC SIBENICE_BAS
set -u
basic=$1
game=$2
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# a: the rules; n: no hint; eleven misses hang the player; a: again; and so
# once more; n: enough.
printf 'an12345678901an12345678901n' |
  timeout 60 "$basic" --seed 2024 "$game" >"$scratch/out" 2>"$scratch/err"
status=$?
fail() {
  echo "$1" >&2
  echo "--- standard output:" >&2
  cat "$scratch/out" >&2
  echo "--- standard error:" >&2
  cat "$scratch/err" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "kalvera-basic ended with status $status"
[ -s "$scratch/err" ] && fail "kalvera-basic wrote to standard error"

count() { grep -c -x -F -- "$1" "$scratch/out"; }
[ "$(count 'Chceš znát pravidla hry?')" -eq 1 ] || fail "the rules question is not asked once"
grep -q '^Tvým úkolem je uhodnout jedno z měst v Československu\.' "$scratch/out" || fail "no rules"
[ "$(count 'Přeješ si nápovědu?')" -eq 2 ] || fail "not two games"
[ "$(count 'Toto písmeno se v hledaném městě nevyskytuje.')" -eq 22 ] || fail "not eleven misses a game"
[ "$(count 'Jsi vzdálen od šibenice 9 metrů.')" -eq 2 ] || fail "the first miss leaves no 9 metres"
[ "$(grep -c '^A už se houpáš na šibenici\.' "$scratch/out")" -eq 2 ] || fail "not hanged twice"
[ "$(grep -c '^Město, které jsi měl uhodnout je [a-zěščřžýáíéůúňťďóľô]*\.$' "$scratch/out")" -eq 2 ] ||
  fail "the town is not named after each game"
[ "$(tail -n 1 "$scratch/out")" = 'Bojíš se, že bys zase visel, viď?' ] || fail "the last line is not the farewell"
exit 0

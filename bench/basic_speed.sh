#!/usr/bin/env bash
# The interpreter's speed beside the BASIC interpreters a user could install
# instead: Debian's yabasic, brandy (Matrix Brandy BBC BASIC) and bwbasic.
# Each program of bench/basic/ runs in kalvera-basic (NAME.bas) and in each
# peer in that peer's own dialect (NAME.yab, NAME.bbc, NAME.bwb: the same work
# in the statements that BASIC needs); a program of 10,000 lines and an empty
# one are written here for each of them. A time is that of the whole process,
# from its start (loading included) to its end: the tables give the median of
# the runs, in processor time and in wall time, and the ratio of kalvera-basic
# to the fastest peer. The runs take turns, so that a busy moment of the
# machine falls on all of them. Every run's output is checked, so that a peer
# that fails fast is not taken as fast: a wrong output is shown and makes the
# exit status 1. A peer that is not installed is named and left out; without
# kalvera-basic the peers are still timed, and the exit status is 1.
# Usage: bash bench/basic_speed.sh [--runs N] [--kalvera PATH]
#   --runs N        runs of each program in each interpreter (default 3)
#   --kalvera PATH  the interpreter to time (default build/run/kalvera-basic
#                   in the project)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
programs="$root/bench/basic"
runs=3
kalvera="$root/build/run/kalvera-basic"
limit=600 # seconds for one run; bwbasic takes about 40 s on the longest

while [ $# -gt 0 ]; do
  case "$1" in
    --runs)
      runs="${2:?--runs needs a number}"
      shift 2
      ;;
    --kalvera)
      kalvera="${2:?--kalvera needs a path}"
      shift 2
      ;;
    *)
      sed -n '/^# Usage/,/^[^#]/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//' >&2
      exit 2
      ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "--runs needs a whole number above 0, not '$runs'" >&2
  exit 2
fi
[[ "$kalvera" = /* ]] || kalvera="$PWD/$kalvera"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# brandy writes the programs' output to brandy.out here (*SPOOL): it has no
# text build in Debian, and its SDL screen is given no display.
cd "$scratch"

interpreters=(kalvera-basic yabasic brandy bwbasic)
declare -A extension=([kalvera-basic]=bas [yabasic]=yab [brandy]=bbc [bwbasic]=bwb)
present=()
missing=()
for interpreter in "${interpreters[@]}"; do
  if [ "$interpreter" = kalvera-basic ]; then
    [ -x "$kalvera" ] && present+=("$interpreter") || missing+=("$interpreter")
  elif command -v "$interpreter" >/dev/null; then
    present+=("$interpreter")
  else
    missing+=("$interpreter")
  fi
done

# The programs: name, what the table calls it, the line a right run prints
# (spaces squeezed), in the order they are run.
names=(start bm7 sieve midjoin lines)
declare -A title=(
  [start]="an empty program (start-up)"
  [bm7]="Rugg/Feldman 7, 1,000,000 passes"
  [sieve]="BYTE sieve, 8191 flags x 100"
  [midjoin]="MID\$/join, 200,000 x 7 characters"
  [lines]="10,000 lines, loaded and run"
)
declare -A expected=(
  [start]="START"
  [bm7]="BM7 1000000 1499999 1499999"
  [sieve]="SIEVE 1899"
  [midjoin]="MIDJOIN 1400000 80000 ABC-DEZ"
)

# The empty program, in each dialect.
printf '10 PRINT "START"\n20 END\n' >start.bas
printf '10 PRINT "START"\n20 END\n' >start.yab
printf '10 *SPOOL brandy.out\n20 PRINT "START"\n30 *SPOOL\n40 END\n' >start.bbc
# bwbasic ends at SYSTEM; at END it would stay at its prompt.
printf '10 PRINT "START"\n20 SYSTEM\n' >start.bwb

# The program of 10,000 lines: 9,997 lines of LET, IF and GOSUB that run once
# each, then the result, the end and the subroutine. The same numbered lines
# in each dialect (bwbasic takes numbers up to 32766; brandy has its variables
# set first, as it knows none it was not given); the expected result is worked
# out alongside.
expected[lines]="$(awk -v dir="$scratch" '
  function line(text_bas, text_yab) {
    print n " " text_bas >(dir "/lines.bas")
    print n " " text_bas >(dir "/lines.bwb")
    print n " " text_bas >(dir "/lines.bbc")
    print n " " text_yab >(dir "/lines.yab")
  }
  BEGIN {
    body = 9997
    result = 2 * (body + 1); finish = result + 2; sub_line = finish + 2
    print "1 OSCLI \"SPOOL brandy.out\": A=0: B=0: C=0" >(dir "/lines.bbc")
    for (i = 1; i <= body; i++) {
      n = 2 * i
      kind = i % 4
      if (kind == 0) {
        line("LET A=A+3", "LET A=A+3")
        a += 3
      } else if (kind == 1) {
        line("IF A>B THEN B=A+1", "IF (A>B) B=A+1")
        if (a > b) b = a + 1
      } else if (kind == 2) {
        line("GOSUB " sub_line, "GOSUB " sub_line)
        c++
      } else {
        line("IF A<0 THEN " result, "IF (A<0) GOTO " result)
      }
    }
    n = result
    print n " PRINT \"LINES\";A;B;C" >(dir "/lines.bas")
    print n " PRINT \"LINES\";A;B;C" >(dir "/lines.bwb")
    print n " PRINT \"LINES \";A;\" \";B;\" \";C" >(dir "/lines.bbc")
    print n " PRINT \"LINES \" + STR$(A) + \" \" + STR$(B) + \" \" + STR$(C)" >(dir "/lines.yab")
    print (n + 1) " *SPOOL" >(dir "/lines.bbc")
    n = finish
    print n " END" >(dir "/lines.bas")
    print n " END" >(dir "/lines.bbc")
    print n " END" >(dir "/lines.yab")
    print n " SYSTEM" >(dir "/lines.bwb")
    n = sub_line
    line("C=C+1: RETURN", "C=C+1: RETURN")
    printf "LINES %d %d %d\n", a, b, c
  }')"
if [ "$(wc -l <lines.bas)" -ne 10000 ]; then
  echo "the long program has $(wc -l <lines.bas) lines, not 10,000" >&2
  exit 1
fi

program_file() { # NAME INTERPRETER
  local file="$1.${extension[$2]}"
  if [ -f "$scratch/$file" ]; then echo "$scratch/$file"; else echo "$programs/$file"; fi
}

# The processor time of this script's ended children so far (user + system),
# in milliseconds, in $children_ms; it counts the interpreter too, since
# timeout waits for it. Called as it is, not in $(...), whose subshell has no
# children of its own.
children_cpu() {
  local _ user system
  times >times.txt
  { read -r _; read -r user system; } <times.txt
  children_ms="$(awk -v u="$user" -v s="$system" 'function ms(t) { split(t, p, "m"); return (p[1] * 60 + p[2]) * 1000 }
    BEGIN { printf "%.0f", ms(u) + ms(s) }')"
}

# run INTERPRETER FILE: one run, its wall time in milliseconds in $elapsed
# and its processor time in $cpu, its output in output.txt and its messages
# in errors.txt.
run() {
  local start end cpu_before
  rm -f output.txt errors.txt brandy.out
  status=0
  children_cpu
  cpu_before=$children_ms
  start=$EPOCHREALTIME
  case "$1" in
    kalvera-basic) timeout "$limit" "$kalvera" "$2" </dev/null >output.txt 2>errors.txt || status=$? ;;
    yabasic) timeout "$limit" yabasic "$2" </dev/null >output.txt 2>errors.txt || status=$? ;;
    brandy) SDL_VIDEODRIVER=dummy timeout "$limit" brandy -quit "$2" </dev/null >/dev/null 2>errors.txt || status=$? ;;
    bwbasic) timeout "$limit" bwbasic "$2" </dev/null >output.txt 2>errors.txt || status=$? ;;
  esac
  end=$EPOCHREALTIME
  children_cpu
  cpu=$((children_ms - cpu_before))
  if [ "$1" = brandy ]; then
    if [ -f brandy.out ]; then mv brandy.out output.txt; else : >output.txt; fi
  fi
  elapsed="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", (e - s) * 1000 }')"
}

squeezed() { tr -d '\r' <"$1" | tr -s ' \t' '  ' | sed 's/^ //; s/ $//'; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

version_of() {
  if [ "$1" = kalvera-basic ]; then
    echo "$kalvera"
  else
    dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo "version unknown"
  fi
}

echo "The speed of kalvera-basic beside the BASIC interpreters a user could install"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "runs of each program in each interpreter: $runs (the tables give their median)"
for interpreter in "${present[@]}"; do
  echo "  $interpreter: $(version_of "$interpreter")"
done
for interpreter in "${missing[@]}"; do
  if [ "$interpreter" = kalvera-basic ]; then
    echo "  kalvera-basic: not found at $kalvera (build the target kalvera-basic, or give --kalvera PATH); left out"
  else
    echo "  $interpreter: not installed (apt-get install $interpreter); left out"
  fi
done
echo

declare -A times cpu_times wrong
failures=0
for name in "${names[@]}"; do
  for _ in $(seq 1 "$runs"); do
    for interpreter in "${present[@]}"; do
      [ -z "${wrong[$name,$interpreter]:-}" ] || continue
      run "$interpreter" "$(program_file "$name" "$interpreter")"
      if [ "$status" -eq 124 ]; then
        problem="did not end within $limit s"
      elif ! squeezed output.txt | grep -qxF -- "${expected[$name]}"; then
        problem="printed no line '${expected[$name]}' (exit status $status)"
      elif [ "$interpreter" = kalvera-basic ] && [ "$status" -ne 0 ]; then
        problem="ended with exit status $status"
      else
        times[$name,$interpreter]+="$elapsed "
        cpu_times[$name,$interpreter]+="$cpu "
        continue
      fi
      wrong[$name,$interpreter]=1
      failures=$((failures + 1))
      {
        echo "WRONG: $interpreter on $(program_file "$name" "$interpreter") $problem; its output and messages:"
        tr -d '\r' <output.txt | tail -n 5 | sed 's/^/  | /'
        tail -n 5 errors.txt | sed 's/^/  ! /'
      } >&2
    done
  done
done

row() { printf '%-36s' "$1"; shift; printf ' %13s' "$@"; printf '\n'; }
# table HEADING TIMES-ARRAY-NAME: the medians of each program and interpreter,
# with the ratio of kalvera-basic's to the fastest peer's; the medians are
# left in medians[name,interpreter].
declare -A medians
table() {
  local -n figures="$2"
  local name interpreter value fastest ratio cells
  row "$1" "${present[@]}" "ratio"
  for name in "${names[@]}"; do
    cells=()
    fastest=""
    for interpreter in "${present[@]}"; do
      if [ -n "${wrong[$name,$interpreter]:-}" ]; then
        cells+=("wrong")
        continue
      fi
      value="$(tr ' ' '\n' <<<"${figures[$name,$interpreter]}" | grep . | median)"
      medians[$name,$interpreter]="$value"
      cells+=("$value")
      if [ "$interpreter" != kalvera-basic ]; then
        if [ -z "$fastest" ] || awk -v a="$value" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then
          fastest="$value"
        fi
      fi
    done
    ratio="-"
    if [ -n "$fastest" ] && [ -n "${medians[$name,kalvera-basic]:-}" ]; then
      ratio="$(awk -v k="${medians[$name,kalvera-basic]}" -v p="$fastest" 'BEGIN { printf "%.2f", (p > 0 ? k / p : 0) }')"
    fi
    row "${title[$name]}" "${cells[@]}" "$ratio"
  done
}

# Processor time first, as a busy machine changes it least; then the wall
# time, which the goals are about.
table "processor time (median, ms)" cpu_times
lines_cpu="${medians[lines,kalvera-basic]:-}"
echo
table "wall time (median, ms)" times
echo "(ratio: kalvera-basic's time over the fastest peer's; below 1.00 is faster)"

if [ -n "${medians[lines,kalvera-basic]:-}" ]; then
  within="$(awk -v t="${medians[lines,kalvera-basic]}" 'BEGIN { print (t <= 50 ? "yes" : "no") }')"
  echo "The 10,000-line program ran within 50 ms of its start in kalvera-basic: $within (${medians[lines,kalvera-basic]} ms, start-up included; $lines_cpu ms of processor time)"
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "$failures" -gt 0 ]; then
  echo "$failures run(s) went wrong: see WRONG above" >&2
  exit 1
fi
for interpreter in "${missing[@]}"; do
  [ "$interpreter" != kalvera-basic ] || exit 1
done
exit 0

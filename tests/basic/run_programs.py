#!/usr/bin/env python3
"""Runs the BASIC programs of a folder in kalvera-basic and compares what they do.

    run_programs.py KALVERA_BASIC PROGRAMS_FOLDER [NAME...]

Each NAME.bas runs with NAME.in as its standard input (empty when there is
none). Its standard output must be NAME.out exactly, its exit status
NAME.status (0 when there is none), and its standard error must contain each
line of NAME.err. The messages are asked for in English. A failure prints a
unified diff; the script fails when any program fails or none was found.
"""
import difflib
import os
import subprocess
import sys
from pathlib import Path

TIME_LIMIT_S = 10


def read_optional(path: Path, default: bytes = b"") -> bytes:
    return path.read_bytes() if path.exists() else default


def as_text(data: bytes) -> str:
    return data.decode("utf-8", errors="backslashreplace")


def run_one(runner: str, program: Path) -> list[str]:
    """Runs one program; returns what went wrong (nothing when it passed)."""
    stem = program.with_suffix("")
    stdin = read_optional(stem.with_suffix(".in"))
    expected_out = read_optional(stem.with_suffix(".out"))
    expected_status = int(read_optional(stem.with_suffix(".status"), b"0").decode().strip() or "0")
    expected_err = [line for line in as_text(read_optional(stem.with_suffix(".err"))).splitlines() if line.strip()]

    env = dict(os.environ, KALVERA_LANGUAGE="english")
    try:
        done = subprocess.run([runner, str(program)], input=stdin, capture_output=True, env=env,
                              timeout=TIME_LIMIT_S, check=False)
    except subprocess.TimeoutExpired:
        return [f"did not end within {TIME_LIMIT_S} s"]

    problems = []
    if done.stdout != expected_out:
        diff = difflib.unified_diff(as_text(expected_out).splitlines(keepends=True),
                                    as_text(done.stdout).splitlines(keepends=True),
                                    fromfile=f"{stem.name}.out (expected)", tofile=f"{stem.name} (standard output)")
        # Trailing spaces matter here, so the diff marks each line's end.
        problems.append("standard output differs:\n" +
                        "".join(line.rstrip("\n") + "$\n" for line in diff))
    if done.returncode != expected_status:
        problems.append(f"exit status {done.returncode}, expected {expected_status}")
    stderr = as_text(done.stderr)
    for line in expected_err:
        if line not in stderr:
            problems.append(f"standard error lacks {line!r}")
    if problems and done.stderr:
        problems.append("standard error was:\n" + stderr.rstrip("\n"))
    return problems


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runner, folder = sys.argv[1], Path(sys.argv[2])
    names = sys.argv[3:]
    programs = sorted(folder.glob("*.bas"))
    if names:
        programs = [p for p in programs if p.stem in names]
        missing = set(names) - {p.stem for p in programs}
        if missing:
            print(f"no such program: {', '.join(sorted(missing))}", file=sys.stderr)
            return 2
    if not programs:
        print(f"no programs in {folder}", file=sys.stderr)
        return 1

    failed = []
    for program in programs:
        problems = run_one(runner, program)
        print(f"{'ok  ' if not problems else 'FAIL'} {program.stem}")
        for problem in problems:
            print("    " + problem.replace("\n", "\n    "))
        if problems:
            failed.append(program.stem)
    print(f"{len(programs)} programs, {len(failed)} failed" + (f": {' '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

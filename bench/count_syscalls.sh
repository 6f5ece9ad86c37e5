#!/usr/bin/env bash
# System calls per exchange, library call against the raw twin: strace -c -f
# over N and 2N calls of each case; the difference divided by N leaves the
# calls of one exchange (start-up and connection set-up cancel out).
# Needs a running benchmark agent (bench/agent.sh).
# Usage: bench/count_syscalls.sh BUILD_DIR OUT.tsv [N]
# Output lines: case, side, system call, calls per exchange.
set -euo pipefail
build=$1 out=$2 n=${3:-1000}
loop="$build/bench/vexo_bench_loop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "% time seconds usecs/call calls [errors] syscall" -> "syscall calls"
summary() {
  awk '$NF != "total" && $NF != "syscall" && $4 ~ /^[0-9]+$/ { print $NF, $4 }' "$1" | sort
}

: >"$out"
for c in $("$loop" --list); do
  for side in library raw; do
    strace -c -f -o "$work/one" "$loop" "$c" "$side" "$n"
    strace -c -f -o "$work/two" "$loop" "$c" "$side" $((2 * n))
    join -a 1 -a 2 -e 0 -o 0,1.2,2.2 <(summary "$work/one") <(summary "$work/two") |
      awk -v c="$c" -v side="$side" -v n="$n" \
        '{ d = ($3 - $2) / n; if (d != 0) printf "%s\t%s\t%s\t%.2f\n", c, side, $1, d }' >>"$out"
  done
done

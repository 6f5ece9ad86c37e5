#!/usr/bin/env bash
# User-mode instructions per exchange, library call against the raw twin:
# callgrind over N and 2N calls of each case; the difference of the totals
# divided by N is one exchange (start-up and set-up cancel out).
# Needs a running benchmark agent (bench/agent.sh).
# Usage: bench/count_instructions.sh BUILD_DIR OUT.tsv [N]
# Output lines: case, side, instructions per exchange.
set -euo pipefail
build=$1 out=$2 n=${3:-1000}
loop="$build/bench/vexo_bench_loop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$loop" "$@" 2>/dev/null
  sed -n 's/^totals: *//p' "$work/out"
}

: >"$out"
for c in $("$loop" --list); do
  for side in library raw; do
    one=$(instructions "$c" "$side" "$n")
    two=$(instructions "$c" "$side" $((2 * n)))
    awk -v c="$c" -v side="$side" -v n="$n" -v one="$one" -v two="$two" \
      'BEGIN { printf "%s\t%s\t%.1f\n", c, side, (two - one) / n }' >>"$out"
  done
done

#!/usr/bin/env bash
# System calls per exchange, library call against the raw twin, counted by
# strace -c -f. Needs a running benchmark agent (bench/common.sh).
# Usage: bench/count_syscalls.sh BUILD_DIR OUT.tsv [N]
# Output lines: case, side, system call, calls per exchange.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# LOOP CASE SIDE CALLS -> "syscall calls" from the summary table
# ("% time seconds usecs/call calls [errors] syscall").
strace_counts() {
  local summary
  summary=$(mktemp)
  strace -c -f -o "$summary" "$@" >/dev/null
  awk '$NF != "total" && $NF != "syscall" && $4 ~ /^[0-9]+$/ { print $NF, $4 }' "$summary"
  rm -f "$summary"
}

per_exchange "$1" "$2" "${3:-1000}" strace_counts

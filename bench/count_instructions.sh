#!/usr/bin/env bash
# User-mode instructions per exchange, library call against the raw twin,
# counted by valgrind --tool=callgrind. Needs a running benchmark agent
# (bench/common.sh).
# Usage: bench/count_instructions.sh BUILD_DIR OUT.tsv [N]
# Output lines: case, side, "instructions", instructions per exchange.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# LOOP CASE SIDE CALLS -> "instructions TOTAL"
callgrind_total() {
  local profile
  profile=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$profile" "$@" >/dev/null 2>&1
  sed -n 's/^totals: */instructions /p' "$profile"
  rm -f "$profile"
}

per_exchange "$1" "$2" "${3:-1000}" callgrind_total

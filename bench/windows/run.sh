#!/usr/bin/env bash
# One benchmark run of a Windows Release build tree with VEXO_BUILD_BENCHMARKS
# under Wine: for each pinning (the whole Wine session - client, agent and
# wineserver - on two cores, then on one) a Wine session of its own in the
# given prefix, with the timed figures and allocations per call against the
# bench agent; then the results table. Fails when a target is missed.
# Usage: bench/windows/run.sh BUILD_DIR WINEPREFIX
# Environment: BENCH_REPETITIONS (default 3), BENCH_MIN_TIME (seconds, 0.5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
prefix=$2
results="$build/bench-results"
source "$here/../common.sh"
mkdir -p "$results"

described=()
for pinning in $(pinnings); do
  IFS=: read -r label first_cpu second_cpu <<<"$pinning"
  cpus=$first_cpu
  [ "$second_cpu" = "$first_cpu" ] || cpus="$first_cpu,$second_cpu"
  echo "== $label: the Wine session on CPU $cpus" >&2
  taskset -c "$cpus" "$here/../../scripts/wine-session.sh" "$prefix" \
    "$here/timed_run.sh" "$build" "$results/$label.tsv"
  described+=("$label=client, agent and wineserver on CPU $cpus")
done

python3 "$here/report.py" "$results" "$(date +%Y-%m-%d)" \
  "$(machine_description), $(wine --version 2>/dev/null)" "${described[@]}" | tee "$results/table.md"

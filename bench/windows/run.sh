#!/usr/bin/env bash
# One benchmark run of a Windows Release build tree with VEXO_BUILD_BENCHMARKS
# under Wine: for each pinning (the whole Wine session - client, agent and
# wineserver - on two cores, then on one) a Wine session of its own in the
# given prefix, with the timed figures and allocations per call against the
# bench agent; then the results table, and how far exchanges that time out
# overshoot their limits. Fails when a target is missed.
# Usage: bench/windows/run.sh BUILD_DIR WINEPREFIX
# Environment: BENCH_REPETITIONS (default 3), BENCH_MIN_TIME (seconds, 0.5),
# BENCH_TIMEOUT_LIMITS (milliseconds, 100,1000,3000,10000,20000),
# BENCH_TIMEOUT_SAMPLES (3).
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

# Exchanges that time out, against the agent's stalled requests, in a session
# on the first pinning's cores.
IFS=: read -r label first_cpu second_cpu <<<"$(pinnings | head -n 1)"
echo "== time-outs: the Wine session on CPU $first_cpu,$second_cpu" >&2
taskset -c "$first_cpu,$second_cpu" "$here/../../scripts/wine-session.sh" "$prefix" \
  "$here/timed_run.sh" "$build" "$results/timeouts.md" vexo_timeout_precision.exe \
  --limits "${BENCH_TIMEOUT_LIMITS:-100,1000,3000,10000,20000}" \
  --samples "${BENCH_TIMEOUT_SAMPLES:-3}"
tr -d '\r' <"$results/timeouts.md"

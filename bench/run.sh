#!/usr/bin/env bash
# One whole benchmark run of a Release build tree with VEXO_BUILD_BENCHMARKS:
# for each pinning (agent and client each on a core of their own, then both
# on one core) the timed figures with allocations per call, the system calls
# and the user-mode instructions per exchange, all against one agent per
# pinning, and, given the shared library built for the same endpoint, the
# Python package's scalar get against a raw Python socket exchange; then the
# results table.
# Usage: bench/run.sh BUILD_DIR [PYTHON_LIBRARY]
# Then how far exchanges that time out overshoot their limits.
# Environment: BENCH_REPETITIONS (default 3), BENCH_MIN_TIME (seconds, 0.5),
# BENCH_COUNT_CALLS (calls per counting run, 1000), BENCH_TIMEOUT_LIMITS
# (milliseconds, 100,1000,3000,10000,20000), BENCH_TIMEOUT_SAMPLES (3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
python_library=${2:-}
results="$build/bench-results"
repetitions=${BENCH_REPETITIONS:-3}
min_time=${BENCH_MIN_TIME:-0.5}
calls=${BENCH_COUNT_CALLS:-1000}
source "$here/common.sh"
trap stop_agent EXIT
mkdir -p "$results"
rm -f "$results"/*.python.json

described=()
for pinning in $(pinnings); do
  IFS=: read -r label agent_cpu client_cpu <<<"$pinning"
  echo "== $label: agent on CPU $agent_cpu, client on CPU $client_cpu" >&2
  start_agent "$build" "$agent_cpu"
  taskset -c "$client_cpu" "$build/bench/vexo_bench" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time="$min_time" \
    --benchmark_out="$results/$label.json" --benchmark_out_format=json \
    >"$results/$label.txt" 2>&1
  taskset -c "$client_cpu" "$here/count_syscalls.sh" "$build" "$results/$label.syscalls.tsv" "$calls"
  taskset -c "$client_cpu" "$here/count_instructions.sh" "$build" \
    "$results/$label.instructions.tsv" "$calls"
  if [ -n "$python_library" ]; then
    VEXO_LIBRARY="$python_library" PYTHONPATH="$here/../bindings/python/src" PYTHONDONTWRITEBYTECODE=1 \
      taskset -c "$client_cpu" /usr/bin/python3 "$here/python_scalar.py" \
      "$(bench_endpoint "$build")" "$results/$label.python.json"
  fi
  stop_agent
  described+=("$label=agent on CPU $agent_cpu, client on CPU $client_cpu")
done

python3 "$here/report.py" "$results" "$(machine_description)" "${described[@]}" |
  tee "$results/table.md"

# Exchanges that time out, against the agent's stalled requests: agent and
# client on the first pinning's cores. BENCH_TIMEOUT_LIMITS and
# BENCH_TIMEOUT_SAMPLES change the run.
IFS=: read -r label agent_cpu client_cpu <<<"$(pinnings | head -n 1)"
echo "== time-outs: agent on CPU $agent_cpu, client on CPU $client_cpu" >&2
start_agent "$build" "$agent_cpu"
taskset -c "$client_cpu" "$build/bench/vexo_timeout_precision" \
  --limits "${BENCH_TIMEOUT_LIMITS:-100,1000,3000,10000,20000}" \
  --samples "${BENCH_TIMEOUT_SAMPLES:-3}" | tee "$results/timeouts.md"
stop_agent

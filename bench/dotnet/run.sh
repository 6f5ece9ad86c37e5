#!/usr/bin/env bash
# The .NET benchmark of a Release build tree with VEXO_BUILD_DOTNET and
# VEXO_BUILD_BENCHMARKS: for each pinning (agent and client on a core each,
# then both on one core) a scalar get through the assembly against the same
# get through the C++ library, on the current .NET and under Mono, against
# one agent per pinning; then the table.
# Usage: bench/dotnet/run.sh BUILD_DIR
# Environment: BENCH_DOTNET_SECONDS (timed seconds per pinning, default 2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
results="$build/bench-results"
seconds=${BENCH_DOTNET_SECONDS:-2}
source "$here/../common.sh"
trap stop_agent EXIT
mkdir -p "$results"

table="$results/dotnet.md"
{
  echo "Machine: $(machine_description)."
  echo
  echo "| Exchange (pinning, runtime) | assembly µs | C++ library µs | ratio | target | pairs of blocks |"
  echo "|---|---|---|---|---|---|"
} >"$table"
status=0
for pinning in $(pinnings); do
  IFS=: read -r label agent_cpu client_cpu <<<"$pinning"
  start_agent "$build" "$agent_cpu"
  bin="$build/dotnet-artifacts/bin/DotnetBench"
  LD_LIBRARY_PATH="$build:$build/bench/dotnet" taskset -c "$client_cpu" \
    dotnet "$bin/release_net10.0/DotnetBench.dll" "$label, .NET" "$seconds" >>"$table" || status=$?
  LD_LIBRARY_PATH="$build:$build/bench/dotnet" taskset -c "$client_cpu" \
    mono "$bin/release_net462/DotnetBench.exe" "$label, Mono" "$seconds" >>"$table" || status=$?
  stop_agent
done
cat "$table"
if [ "$status" -ne 0 ]; then
  echo "Target missed: the assembly's scalar get costs more than 1.05 times the C++ library's" >&2
else
  echo "Target met: the assembly's scalar get within 1.05 of the C++ library's."
fi
exit "$status"

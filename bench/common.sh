# Sourced by the bench scripts.
#   pinnings                         prints LABEL:AGENT_CPU:CLIENT_CPU lines: the
#                                    last two CPUs this process may use, one
#                                    each (two-cores, when there are two), then
#                                    the last one for both (one-core)
#   machine_description              CPUs, their model and the kernel
#   bench_endpoint BUILD_DIR         the benchmark agent's endpoint in a build
#                                    tree (vexo_bench_loop --endpoint)
#   start_agent BUILD_DIR [CPU]      starts the benchmark agent of a build tree,
#                                    pinned to CPU if given; sets AGENT_PID once
#                                    the endpoint is ready
#   stop_agent                       (scripts/agent-process.sh)
#   per_exchange BUILD_DIR OUT N MEASURE
#                                    for every case, library call and raw twin:
#                                    MEASURE CASE SIDE CALLS prints "NAME COUNT"
#                                    lines for CALLS calls of the case; run for N
#                                    and 2N calls, the difference divided by N
#                                    is one call's (start-up and connection
#                                    set-up cancel out). OUT gets "case, side,
#                                    name, count per call" lines.

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/agent-process.sh"

pinnings() {
  local cpus last
  read -r -a cpus <<<"$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')"
  last=${cpus[${#cpus[@]} - 1]}
  if [ ${#cpus[@]} -ge 2 ]; then
    echo "two-cores:${cpus[${#cpus[@]} - 2]}:$last"
  fi
  echo "one-core:$last:$last"
}

machine_description() {
  echo "$(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), Linux $(uname -r)"
}

bench_endpoint() {
  "$1/bench/vexo_bench_loop" --endpoint
}

start_agent() {
  local build=$1 cpu=${2:-} endpoint pin=()
  endpoint=$(bench_endpoint "$build")
  rm -f "$endpoint"
  [ -n "$cpu" ] && pin=(taskset -c "$cpu")
  "${pin[@]}" "$build/bench/vexo_bench_agent" &
  AGENT_PID=$!
  await_agent test -S "$endpoint" || { echo "the benchmark agent did not start" >&2; return 1; }
}

per_exchange() {
  local build=$1 out=$2 n=$3 measure=$4 loop c side
  loop="$build/bench/vexo_bench_loop"
  : >"$out"
  for c in $("$loop" --list); do
    for side in library raw; do
      "$loop" "$c" "$side" 1 || return 1
      join -a 1 -a 2 -e 0 -o 0,1.2,2.2 \
        <("$measure" "$loop" "$c" "$side" "$n" | sort) \
        <("$measure" "$loop" "$c" "$side" $((2 * n)) | sort) |
        awk -v c="$c" -v side="$side" -v n="$n" \
          '{ d = ($3 - $2) / n; if (d != 0) printf "%s\t%s\t%s\t%.2f\n", c, side, $1, d }' >>"$out"
    done
  done
}

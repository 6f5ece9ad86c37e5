# Sourced by the bench scripts: starts and stops the benchmark agent of a
# build tree, optionally pinned to one CPU.
#   start_agent BUILD_DIR [CPU]   sets AGENT_PID once the endpoint is ready
#   stop_agent

pipe_dir() {
  sed -n 's/^VEXO_PIPE_DIR:[A-Z]*=//p' "$1/CMakeCache.txt"
}

start_agent() {
  local build=$1 cpu=${2:-} endpoint pin=()
  endpoint="$(pipe_dir "$build")/vexoConfigPipe"
  rm -f "$endpoint"
  [ -n "$cpu" ] && pin=(taskset -c "$cpu")
  "${pin[@]}" "$build/bench/vexo_bench_agent" &
  AGENT_PID=$!
  for _ in $(seq 200); do
    [ -S "$endpoint" ] && return 0
    kill -0 "$AGENT_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "the benchmark agent did not start" >&2
  return 1
}

stop_agent() {
  if [ -n "${AGENT_PID:-}" ]; then
    kill "$AGENT_PID" 2>/dev/null || true
    wait "$AGENT_PID" 2>/dev/null || true
    AGENT_PID=
  fi
}

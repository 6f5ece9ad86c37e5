# Sourced by the scripts that run programs against the reference agent.
#   start_reference_agent PROGRAM LOG [ARG...]
#                          starts the agent in the background with its output
#                          in LOG; returns once it serves (AGENT_PID), fails
#                          with the log when it ends or does not serve in 10 s
#   stop_reference_agent   stops it, if it still runs
start_reference_agent() {
  local program=$1 log=$2
  shift 2
  "$program" "$@" >"$log" 2>&1 &
  AGENT_PID=$!
  for _ in $(seq 200); do
    grep -q "serving" "$log" && return 0
    kill -0 "$AGENT_PID" 2>/dev/null || break
    sleep 0.05
  done
  cat "$log" >&2
  return 1
}

stop_reference_agent() {
  if [ -n "${AGENT_PID:-}" ] && kill -0 "$AGENT_PID" 2>/dev/null; then
    kill -TERM "$AGENT_PID"
    wait "$AGENT_PID" || true
  fi
  AGENT_PID=
}

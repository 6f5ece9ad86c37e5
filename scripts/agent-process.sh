# Sourced by the scripts that run programs against an agent they start in
# the background ("PROGRAM & AGENT_PID=$!"):
#   await_agent CHECK [ARG...]   runs the command CHECK every 50 ms until it
#                                succeeds; fails when the agent ends first or
#                                10 s pass
#   stop_agent                   stops the agent, if it still runs
await_agent() {
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$AGENT_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

stop_agent() {
  if [ -n "${AGENT_PID:-}" ] && kill -0 "$AGENT_PID" 2>/dev/null; then
    kill -TERM "$AGENT_PID"
    wait "$AGENT_PID" 2>/dev/null || true
  fi
  AGENT_PID=
}

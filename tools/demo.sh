#!/usr/bin/env bash
# A few vexoctl commands against the reference agent on a build tree's
# endpoint: the status, a change of the night-time mode, the last cycle with
# its texts, and an export. The agent stops when the script ends, however it
# ends.
# Usage: tools/demo.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: tools/demo.sh BUILD_DIR}
vexoctl="$build/tools/vexoctl/vexoctl"
agent_sim="$build/tools/agent_sim/vexo-agent-sim"
work=$(mktemp -d)
agent_pid=""

stop_agent() {
  if [ -n "$agent_pid" ] && kill -0 "$agent_pid" 2>/dev/null; then
    kill -TERM "$agent_pid"
    wait "$agent_pid" || true
  fi
  rm -rf "$work"
}
trap stop_agent EXIT
trap 'exit 130' INT TERM

"$agent_sim" --state "$work/state.json" >"$work/agent.log" 2>&1 &
agent_pid=$!
for _ in $(seq 200); do
  grep -q "serving" "$work/agent.log" && break
  if ! kill -0 "$agent_pid" 2>/dev/null; then
    cat "$work/agent.log" >&2
    exit 1
  fi
  sleep 0.05
done
sed 's/^/# /' "$work/agent.log"

step() {
  printf '\n$ vexoctl %s\n' "$*"
  "$vexoctl" "$@"
}

step status
step nighttime configure --on --dusk 21:30 --dawn 06:45 --sleep 2h
step nighttime
step cycle last
step export

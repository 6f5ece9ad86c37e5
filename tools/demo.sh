#!/usr/bin/env bash
# A few vexoctl commands against the reference agent on a build tree's
# endpoint: the status, a change of the night-time mode, the last cycle with
# its texts, and an export. The agent stops when the script ends, however it
# ends.
# Usage: tools/demo.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: tools/demo.sh BUILD_DIR}
vexoctl="$build/tools/vexoctl/vexoctl"
source "$(dirname "$0")/../scripts/agent-process.sh"
work=$(mktemp -d)

finish() {
  stop_agent
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

"$build/tools/agent_sim/vexo-agent-sim" --state "$work/state.json" >"$work/agent.log" 2>&1 &
AGENT_PID=$!
await_agent grep -q serving "$work/agent.log" || { cat "$work/agent.log" >&2; exit 1; }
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

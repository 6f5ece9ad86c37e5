#!/usr/bin/env bash
# A few vexoctl commands against the reference agent on a build tree's
# endpoint: the status, a change of the night-time mode, the last cycle with
# its texts, and an export. The agent stops when the script ends, however it
# ends.
# Usage: tools/demo.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: tools/demo.sh BUILD_DIR}
vexoctl="$build/tools/vexoctl/vexoctl"
source "$(dirname "$0")/../scripts/reference-agent.sh"
work=$(mktemp -d)

finish() {
  stop_reference_agent
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

start_reference_agent "$build/tools/agent_sim/vexo-agent-sim" "$work/agent.log" \
  --state "$work/state.json"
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

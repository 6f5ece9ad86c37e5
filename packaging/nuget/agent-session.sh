#!/usr/bin/env bash
# Runs programs against the reference agent and keeps what each printed.
# With --private-run (as root, in a mount namespace of its own, which the
# caller made with unshare --mount) a tmpfs over /run gives the agent the
# endpoint directory /run/vexo of the namespace alone (the built-in one of
# the package's library), and the programs run with no VEXO_PIPE_DIR; otherwise the agent and the programs
# take the endpoint directory from VEXO_PIPE_DIR.
# Usage: agent-session.sh [--private-run] AGENT RESULTS_DIR NAME=COMMAND...
#   each COMMAND runs in bash, its output (both streams) in RESULTS_DIR/NAME.out.
set -euo pipefail
private="" serve=()
if [ "${1:-}" = --private-run ]; then private=1; shift; fi
agent=$1 results=$2
shift 2
mkdir -p "$results"
if [ -n "$private" ]; then
  mount -t tmpfs -o mode=0755 vexo-test-run /run
  mkdir -p /run/vexo
  unset VEXO_PIPE_DIR
  # The package's library is built for /run/vexo; the agent is told so.
  serve=(--pipe-dir /run/vexo)
else
  : "${VEXO_PIPE_DIR:?VEXO_PIPE_DIR names the endpoint directory without --private-run}"
  mkdir -p "$VEXO_PIPE_DIR"
fi

# The agent says "serving" on its standard output once it listens: the first
# line, read from a FIFO that stays open (and drained) while it runs.
fifo=$(mktemp -u "$results/agent-fifo-XXXXXX")
mkfifo "$fifo"
"$agent" "${serve[@]}" >"$fifo" 2>"$results/agent.log" &
agent_pid=$!
trap 'kill "$agent_pid" 2>/dev/null; wait "$agent_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT
exec 3<"$fifo"
line=""
read -r line <&3 || true
case "$line" in
  *serving*) echo "the agent: $line" ;;
  *) echo "FAILED: the agent did not start: $line $(cat "$results/agent.log")"; exit 1 ;;
esac
cat <&3 >/dev/null &

for run in "$@"; do
  name=${run%%=*}
  env -u LD_LIBRARY_PATH -u VEXO_LIBRARY -u DOTNET_ROOT -u NUGET_PACKAGES \
    bash -c "${run#*=}" >"$results/$name.out" 2>&1 || echo "exit status $?" >>"$results/$name.out"
done

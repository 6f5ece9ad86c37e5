#!/usr/bin/env bash
# The timed figures of a Windows build tree, in a Wine session
# (scripts/wine-session.sh): the bench agent in a process of its own, and
# vexo_bench.exe against it, its output into OUT; or, given, another program
# of the build's bench/ folder with its arguments.
# Usage: bench/windows/timed_run.sh BUILD_DIR OUT [PROGRAM [ARGUMENT...]]
set -euo pipefail
build=$1
out=$2
shift 2
[ $# -gt 0 ] || set -- vexo_bench.exe --repetitions "${BENCH_REPETITIONS:-3}" \
  --min-time "${BENCH_MIN_TIME:-0.5}"
source "$(dirname "$0")/../../scripts/agent-process.sh"
trap stop_agent EXIT

# The program itself waits until the agent answers.
wine "$build/bench/vexo_bench_agent.exe" </dev/null &
AGENT_PID=$!
program=$1
shift
wine "$build/bench/$program" "$@" </dev/null >"$out"
# An agent that could not create the pipe has ended: then another answered.
kill -0 "$AGENT_PID" 2>/dev/null || { echo "the bench agent has ended" >&2; exit 1; }

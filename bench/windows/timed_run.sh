#!/usr/bin/env bash
# The timed figures of a Windows build tree, in a Wine session
# (windows/wine-session.sh): the bench agent in a process of its own, and
# vexo_bench.exe against it, its output into OUT.
# Usage: bench/windows/timed_run.sh BUILD_DIR OUT
set -euo pipefail
build=$1
out=$2

agent=
stop_agent() {
  if [ -n "$agent" ]; then
    kill "$agent" 2>/dev/null || true
    wait "$agent" 2>/dev/null || true
    agent=
  fi
}
trap stop_agent EXIT

wine "$build/bench/vexo_bench_agent.exe" </dev/null &
agent=$!
wine "$build/bench/vexo_bench.exe" --repetitions "${BENCH_REPETITIONS:-3}" \
  --min-time "${BENCH_MIN_TIME:-0.5}" </dev/null >"$out"
# An agent that could not create the pipe has ended: then another answered.
kill -0 "$agent" 2>/dev/null || { echo "the bench agent has ended" >&2; exit 1; }

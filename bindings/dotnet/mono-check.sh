#!/usr/bin/env bash
# Optional (`make test-dotnet-mono`, not a leg of `make test`): the
# netstandard2.0 assembly as Mono loads it. The example is compiled with
# Mono's compiler against the assembly of a `test-dotnet` build tree and run
# under Mono, which finds the native library through the installed
# Vexo.AgentConnect.dll.config, against the reference agent of that tree.
# Usage: bindings/dotnet/mono-check.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vexo-mono-XXXXXX)
trap 'rm -rf "$work"' EXIT

cp "$build/dotnet-artifacts/bin/Vexo.AgentConnect/release_netstandard2.0/Vexo.AgentConnect.dll" \
   "$build/bindings/dotnet/Vexo.AgentConnect.dll.config" "$work/"
mcs -nologo -warnaserror+ -r:"$work/Vexo.AgentConnect.dll" -r:/usr/lib/mono/4.5/Facades/netstandard.dll \
    -out:"$work/PrintLastCycle.exe" "$here/../../examples/dotnet/PrintLastCycle.cs"

# Against the agent of the tree on the tree's endpoint directory, once it serves.
pipe_dir=$(sed -n 's/^VEXO_PIPE_DIR:STRING=//p' "$build/CMakeCache.txt")
VEXO_PIPE_DIR=$pipe_dir "$here/../../packaging/nuget/agent-session.sh" "$build/tools/agent_sim/vexo-agent-sim" \
  "$work/results" "mono=LD_LIBRARY_PATH='$build' mono '$work/PrintLastCycle.exe'" >/dev/null
output=$(cat "$work/results/mono.out")
echo "under Mono the example printed: $output"
if [[ "$output" =~ ^awake\ for\ [0-9]+\ s,\ wake\ reason:\ [^[:space:]] ]]; then
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"
  exit 1
fi

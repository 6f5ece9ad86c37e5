#!/usr/bin/env bash
# The NuGet package as a .NET developer takes it: its files, then a fresh
# console project outside the tree that adds the package from a local folder
# feed, builds, and runs against the reference agent serving /run/vexo (the
# endpoint directory the package's native library is built for), with no
# variable of the library or the loader set.
# Usage: packaging/nuget/test-package.sh BUILD_DIR (a tree of `make package-nuget`)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
feed="$build/packages"
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\(.*\)".*/\1/p' "$here/../../include/vexo/Version.h")
package="$feed/Vexo.AgentConnect.$version.nupkg"
work=$(mktemp -d /tmp/vexo-nuget-XXXXXX)
agent_pid=""
cleanup() {
  if [ -n "$agent_pid" ]; then kill "$agent_pid" 2>/dev/null; wait "$agent_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A packages folder of its own: a package of the same version from an earlier
# build is never taken from the machine's cache.
export NUGET_PACKAGES="$work/nuget-packages"
failures=0
check() {  # check DESCRIPTION COMMAND...: one line per check
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

entries=$(unzip -Z1 "$package")
has() { grep -qx "$1" <<<"$entries"; }
for entry in lib/netstandard2.0/Vexo.AgentConnect.dll lib/netstandard2.0/Vexo.AgentConnect.xml \
             lib/net8.0/Vexo.AgentConnect.dll lib/net8.0/Vexo.AgentConnect.xml README.md \
             runtimes/linux-x64/native/libvexo_agent_connect.so \
             runtimes/win-x64/native/vexo_agent_connect.dll; do
  check "the package holds $entry" has "$entry"
done
unzip -q -o "$package" Vexo.AgentConnect.nuspec runtimes/* -d "$work/content"
check "the licence expression is MIT" grep -q '<license type="expression">MIT</license>' "$work/content/Vexo.AgentConnect.nuspec"
check "the package's version is $version" grep -q "<version>$version</version>" "$work/content/Vexo.AgentConnect.nuspec"
check "the Linux library is an x86-64 ELF shared object" \
  sh -c "file -b '$work/content/runtimes/linux-x64/native/libvexo_agent_connect.so' | grep -q 'ELF 64-bit LSB shared object, x86-64'"
check "the Linux library names the endpoint directory /run/vexo" \
  grep -q -a "/run/vexo" "$work/content/runtimes/linux-x64/native/libvexo_agent_connect.so"
check "the Windows library is an x86-64 PE DLL" \
  sh -c "file -b '$work/content/runtimes/win-x64/native/vexo_agent_connect.dll' | grep -q 'PE32+ executable (DLL).*x86-64'"

. "$here/consumer.sh"
new_consumer "$work/app" "$feed" "$version"
check "the consumer builds with the package" dotnet build -c Release -nologo -v:quiet -o "$work/out"
check "the build put the native library beside the program" test -f "$work/out/runtimes/linux-x64/native/libvexo_agent_connect.so"

mkdir -p /run/vexo
rm -f /run/vexo/vexoConfigPipe
"$build/tools/agent_sim/vexo-agent-sim" --pipe-dir /run/vexo >"$work/agent.log" 2>&1 &
agent_pid=$!
for _ in $(seq 100); do [ -S /run/vexo/vexoConfigPipe ] && break; sleep 0.05; done
output=$(env -u LD_LIBRARY_PATH -u VEXO_LIBRARY -u VEXO_PIPE_DIR -u DOTNET_ROOT -u NUGET_PACKAGES dotnet "$work/out/VexoConsumer.dll" 2>&1) || true
echo "the consumer printed: $output"
expected="version $version status 0 dusk 1234 VEXO_NIGHTTIME_MODE_CLR { EnableState = "
check "the consumer talks to the agent on /run/vexo without any setting" test "${output#"$expected"}" != "$output"

if [ "$failures" -ne 0 ]; then
  echo "The agent's output:"
  cat "$work/agent.log"
  echo "$failures package checks failed"
  exit 1
fi
echo "the NuGet package: all checks passed"

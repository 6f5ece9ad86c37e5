#!/usr/bin/env bash
# The NuGet package on Windows, under Wine: a fresh console project outside
# the tree takes the package from the folder feed, is published for win-x64
# (self-contained, so that the prefix needs no .NET), and runs against the
# Windows reference agent on the real named pipe; published for win-x86 it
# runs as a 32-bit process with the package's 32-bit DLL and prints the same,
# where 32-bit Wine is installed (Debian's wine32:i386). Runs inside a Wine
# session (scripts/wine-session.sh), whose wineserver serves every process.
# Usage: packaging/nuget/test-windows.sh FEED_DIR MINGW_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
feed=$(cd "$1" && pwd)
mingw=$(cd "$2" && pwd)
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\(.*\)".*/\1/p' "$here/../../include/vexo/Version.h")
work=$(mktemp -d /tmp/vexo-nuget-windows-XXXXXX)
agent_pid=""
cleanup() {
  if [ -n "$agent_pid" ]; then kill "$agent_pid" 2>/dev/null; wait "$agent_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A packages folder of its own: a package of the same version from an earlier
# build is never taken from the machine's cache.
export NUGET_PACKAGES="$work/nuget-packages"

. "$here/consumer.sh"
new_consumer "$work/app" "$feed" "$version"
dotnet publish -c Release -r win-x64 --self-contained true -nologo -v:quiet -o "$work/out"
[ -f "$work/out/vexo_agent_connect.dll" ] || { echo "FAILED: the publish has no vexo_agent_connect.dll"; exit 1; }
echo "ok: published for win-x64 with the package's vexo_agent_connect.dll"
wine32=""
if dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep >/dev/null "install ok installed"; then
  wine32=1
  dotnet publish -c Release -r win-x86 --self-contained true -nologo -v:quiet -o "$work/out-x86"
  file -b "$work/out-x86/vexo_agent_connect.dll" | grep >/dev/null 'PE32 executable (DLL).*Intel 80386' ||
    { echo "FAILED: the win-x86 publish has no 32-bit vexo_agent_connect.dll"; exit 1; }
  echo "ok: published for win-x86 with the package's 32-bit vexo_agent_connect.dll"
fi

# The agent of the mingw build, beside whose DLL it runs.
dll_folder=$(winepath -w "$mingw")
WINEPATH=$dll_folder wine "$mingw/tools/agent_sim/vexo-agent-sim.exe" >"$work/agent.log" 2>&1 &
agent_pid=$!
for _ in $(seq 200); do grep -q "serving" "$work/agent.log" && break; sleep 0.1; done
grep -q "serving" "$work/agent.log" || { echo "FAILED: the agent did not start:"; cat "$work/agent.log"; exit 1; }

# Wine runs the IL-only images of .NET through its mscoree, which the session
# turns off for the project's own programs.
output=$(WINEDLLOVERRIDES="mshtml=" timeout 120 wine "$work/out/VexoConsumer.exe" 2>&1 | tr -d '\r') || true
echo "the consumer printed: $(head -1 <<<"$output")"
expected="version $version status 0 dusk 1234 VEXO_NIGHTTIME_MODE_CLR { EnableState = "
if [ "${output#"$expected"}" = "$output" ]; then
  echo "FAILED: the consumer under Wine did not talk to the Windows agent"
  exit 1
fi
echo "ok: the consumer under Wine talks to the Windows agent on the named pipe"

if [ -z "$wine32" ]; then
  echo "skipped: the 32-bit program (no 32-bit Wine: Debian's wine32:i386 is not installed);" \
       "test-package.sh checked the 32-bit DLL's imports and exports"
  exit 0
fi
output32=$(WINEDLLOVERRIDES="mshtml=" timeout 120 wine "$work/out-x86/VexoConsumer.exe" 2>&1 | tr -d '\r') || true
if [ "$output32" != "$output" ]; then
  echo "FAILED: the 32-bit consumer under Wine printed otherwise than the 64-bit one:"
  diff <(echo "$output") <(echo "$output32") || true
  exit 1
fi
echo "ok: the 32-bit consumer under 32-bit Wine, with the package's win-x86 DLL, prints what the 64-bit one printed"

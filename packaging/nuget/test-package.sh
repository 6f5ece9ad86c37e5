#!/usr/bin/env bash
# The NuGet package as a .NET developer takes it: its files, its native
# libraries and its symbols package; then fresh projects outside the tree
# that add the package from a local folder feed: a console program on .NET,
# the same published with Native AOT, and a .NET Framework 4.6.2 program
# under Mono. They run against the reference agent on the endpoint directory
# the package's native library is built for, /run/vexo, with no variable of
# the library or the loader set: /run/vexo of a mount namespace of their own
# where root and unshare allow it, so that no test touches the machine's;
# elsewhere with VEXO_PIPE_DIR naming a private directory. The output of the
# AOT program and of Mono's must be the JIT-run program's.
# Usage: packaging/nuget/test-package.sh FEED_DIR AGENT (the folder that
# `make package-nuget` writes the package to; a vexo-agent-sim)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: packaging/nuget/test-package.sh FEED_DIR AGENT"
feed=$(cd "${1:?$usage}" && pwd)
agent=$(cd "$(dirname "${2:?$usage}")" && pwd)/$(basename "$2")
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\(.*\)".*/\1/p' "$here/../../include/vexo/Version.h")
package="$feed/Vexo.AgentConnect.$version.nupkg"
symbols="$feed/Vexo.AgentConnect.$version.snupkg"
work=$(mktemp -d /tmp/vexo-nuget-XXXXXX)
trap 'rm -rf "$work"' EXIT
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
             lib/netstandard2.0/Vexo.AgentConnect.dll.config \
             lib/net8.0/Vexo.AgentConnect.dll lib/net8.0/Vexo.AgentConnect.xml README.md \
             build/Vexo.AgentConnect.targets buildTransitive/Vexo.AgentConnect.targets \
             buildTransitive/Vexo.AgentConnect.dll.config \
             runtimes/linux-x64/native/libvexo_agent_connect.so \
             runtimes/win-x64/native/vexo_agent_connect.dll \
             runtimes/win-x86/native/vexo_agent_connect.dll; do
  check "the package holds $entry" has "$entry"
done
unzip -q -o "$package" Vexo.AgentConnect.nuspec 'runtimes/*' 'lib/*' -d "$work/content"
check "the licence expression is MIT" grep -q '<license type="expression">MIT</license>' "$work/content/Vexo.AgentConnect.nuspec"
check "the package's version is $version" grep -q "<version>$version</version>" "$work/content/Vexo.AgentConnect.nuspec"

# The native libraries: what they are, stripped as the Windows ZIP's binaries
# are, their debug information beside the package, named by a debug link.
native="$work/content/runtimes"
linux="$native/linux-x64/native/libvexo_agent_connect.so"
win64="$native/win-x64/native/vexo_agent_connect.dll"
win32="$native/win-x86/native/vexo_agent_connect.dll"
described() { file -b "$1" | grep >/dev/null "$2"; }
check "the Linux library is a stripped x86-64 ELF shared object" \
  sh -c "file -b '$linux' | grep 'ELF 64-bit LSB shared object, x86-64' | grep >/dev/null ', stripped'"
check "the Linux library names the endpoint directory /run/vexo" grep -q -a "/run/vexo" "$linux"
check "the Linux library runs on other Linux systems: glibc 2.28 at most, no system C++ runtime" \
  "$here/../../tests/packaging/portable_library_test.sh" "$linux" /run/vexo
check "the win-x64 library is an x86-64 PE DLL" described "$win64" 'PE32+ executable (DLL).*x86-64'
check "the win-x86 library is a 32-bit PE DLL" described "$win32" 'PE32 executable (DLL).*Intel 80386'
no_symbols() { "$1" -t "$2" | grep >/dev/null "no symbols" && ! "$1" -h "$2" | grep >/dev/null ' \.debug_'; }
for entry in "linux-x64 $linux objdump" "win-x64 $win64 x86_64-w64-mingw32-objdump" \
             "win-x86 $win32 i686-w64-mingw32-objdump"; do
  read -r rid file tool <<<"$entry"
  name=$(basename "$file")
  check "$rid: no debug information or symbol table in the package's file" no_symbols "$tool" "$file"
  check "$rid: its debug information is beside the package, named by its .gnu_debuglink" \
    sh -c "[ -s '$feed/native-debug/$rid/$name.debug' ] && $tool -h '$file' | grep >/dev/null gnu_debuglink"
done
check "linux-x64: the kept debug information has the library's DWARF" \
  sh -c "objdump -h '$feed/native-debug/linux-x64/libvexo_agent_connect.so.debug' | grep >/dev/null debug_info"
imports=$(i686-w64-mingw32-objdump -p "$win32" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
check "win-x86: imports only Windows' own DLLs ($imports)" test "$imports" = "advapi32.dll kernel32.dll msvcrt.dll "
exports=$(i686-w64-mingw32-objdump -p "$win32" | sed -n 's/^\s*\[ *[0-9]*\] \(vexo_[a-z0-9_]*\)$/\1/p')
exported() { grep -qx "$1" <<<"$exports"; }
for function in vexo_get_version vexo_connect vexo_get_last_cycle vexo_get_error_string_by_code; do
  check "win-x86: exports $function undecorated" exported "$function"
done

# The symbols package: the PDBs of both targets, every source embedded under
# a mapped path (/_/, /_1/), and nothing of this machine's paths in them or the
# assemblies.
root=$(cd "$here/../.." && pwd)
unzip -q -o "$symbols" -d "$work/symbols"
dotnet build "$here/pdb-check" -c Release -nologo -v:quiet --artifacts-path "$work/pdb-check" >/dev/null
# The repository's root is one of the mapped roots, /_/ or /_N/ (NuGet's folder is another).
all_embedded() { ! grep -vE '^embedded /_[0-9]*/' <<<"$documents"; }
for target in netstandard2.0 net8.0; do
  pdb="$work/symbols/lib/$target/Vexo.AgentConnect.pdb"
  check "the symbols package holds the $target PDB" test -s "$pdb"
  documents=$(dotnet "$work/pdb-check/bin/PdbCheck/release/PdbCheck.dll" "$pdb")
  check "$target: the PDB embeds its sources, as /_N/bindings/dotnet/src/AgentSession.cs" \
    grep -qE "^embedded /_[0-9]*/bindings/dotnet/src/AgentSession.cs$" <<<"$documents"
  check "$target: every source is embedded under a mapped root" all_embedded
  check "$target: neither the PDB nor the assembly holds the build's path $root" \
    sh -c "! grep -qaF '$root' '$pdb' '$work/content/lib/$target/Vexo.AgentConnect.dll'"
done

# The consumers. Each is built before the agent runs.
. "$here/consumer.sh"
(new_consumer "$work/app" "$feed" "$version")
check "the consumer builds with the package" dotnet build "$work/app" -c Release -nologo -v:quiet -o "$work/out-jit"
check "the build put the native library beside the program" test -f "$work/out-jit/runtimes/linux-x64/native/libvexo_agent_connect.so"
# Native AOT: the ILCompiler package from the feed's registry, clang and lld.
dotnet publish "$work/app" -c Release -r linux-x64 -p:PublishAot=true -nologo -o "$work/out-aot" \
  >"$work/aot.log" 2>&1 || true
check "the consumer publishes with Native AOT" test -x "$work/out-aot/VexoConsumer"
check "the AOT publish gives no trim or AOT warning" sh -c "! grep -E 'warning (IL|NETSDK)' '$work/aot.log'"
if [ ! -x "$work/out-aot/VexoConsumer" ] || grep >/dev/null warning "$work/aot.log"; then cat "$work/aot.log"; fi
# .NET Framework 4.6.2: the package's targets copy every native library.
(new_consumer "$work/app462" "$feed" "$version" net462)
check "the .NET Framework 4.6.2 consumer builds with the package" \
  dotnet build "$work/app462" -c Release -nologo -v:quiet -o "$work/out-462"
for file in runtimes/linux-x64/native/libvexo_agent_connect.so runtimes/win-x64/native/vexo_agent_connect.dll \
            runtimes/win-x86/native/vexo_agent_connect.dll Vexo.AgentConnect.dll.config; do
  check "the .NET Framework build put $file beside the program" test -f "$work/out-462/$file"
done
check "a .NET Framework build for x86 has the 32-bit DLL beside the program" \
  sh -c "dotnet build '$work/app462' -c Release -nologo -v:quiet -p:PlatformTarget=x86 -o '$work/out-462-x86' >/dev/null &&
         file -b '$work/out-462-x86/vexo_agent_connect.dll' | grep >/dev/null 'PE32 executable (DLL).*Intel 80386'"

runs=("jit=dotnet '$work/out-jit/VexoConsumer.dll'" "aot='$work/out-aot/VexoConsumer'"
      "mono=mono '$work/out-462/VexoConsumer.exe'")
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private sh -c 'mount -t tmpfs vexo-probe /run' 2>/dev/null; then
  echo "endpoint: the built-in /run/vexo of a private mount namespace (a tmpfs over /run), no VEXO_PIPE_DIR"
  unshare --mount --propagation private "$here/agent-session.sh" --private-run "$agent" "$work/results" "${runs[@]}"
else
  echo "endpoint: VEXO_PIPE_DIR=$work/pipe (no private mount namespace: not root, or unshare or mount refused)"
  VEXO_PIPE_DIR="$work/pipe" "$here/agent-session.sh" "$agent" "$work/results" "${runs[@]}"
fi
output=$(cat "$work/results/jit.out")
echo "the consumer printed: $(head -1 <<<"$output")"
expected="version $version status 0 dusk 1234 VEXO_NIGHTTIME_MODE_CLR { EnableState = "
check "the consumer talks to the agent without any setting" test "${output#"$expected"}" != "$output"
for runtime in aot mono; do
  check "$runtime: the consumer prints what it printed on the JIT" \
    diff -u "$work/results/jit.out" "$work/results/$runtime.out"
done

if [ "$failures" -ne 0 ]; then
  echo "The agent's output:"
  cat "$work/results/agent.log" 2>/dev/null || true
  echo "$failures package checks failed"
  exit 1
fi
echo "the NuGet package: all checks passed"

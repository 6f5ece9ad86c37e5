#!/usr/bin/env bash
# The Debian packages of a shared build as Debian's library packages are
# laid out: the runtime package libvexo-agent-connect5 with the soname and
# its registration (shlibs, ldconfig), the -dev package with the
# development link, headers, CMake package and pkg-config file, depending on
# that very runtime package. Then the C example built through pkg-config
# against both unpacked, run against the reference agent of AGENT_BUILD_DIR
# in an endpoint directory of its own, loading the packaged library.
# Usage: tests/packaging/debian_packages_test.sh SHARED_BUILD_DIR AGENT_BUILD_DIR
set -euo pipefail

usage="usage: tests/packaging/debian_packages_test.sh SHARED_BUILD_DIR AGENT_BUILD_DIR"
build=$(cd "${1:?$usage}" && pwd)
agent_build=$(cd "${2:?$usage}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work="$build/debian-packages"
source "$source_dir/scripts/agent-process.sh"
pipe_dir=$(mktemp -d /tmp/vexo-debian-XXXXXX)
trap 'stop_agent; rm -rf "$pipe_dir"' EXIT
fail() { echo "FAIL $*"; exit 1; }

rm -rf "$work" "$build/packages"
mkdir -p "$work"
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$build/CMakeCache.txt")
runtime=$(ls "$build"/packages/libvexo-agent-connect5_*.deb)
dev=$(ls "$build"/packages/libvexo-agent-connect-dev_*.deb)

field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$runtime" Package)" = libvexo-agent-connect5 ] || fail "runtime package name"
[ "$(field "$runtime" Section)" = libs ] || fail "runtime section $(field "$runtime" Section)"
field "$runtime" Depends | grep >/dev/null 'libc6' || fail "the runtime package does not depend on libc6"
[ "$(field "$dev" Depends)" = "libvexo-agent-connect5 (= $version)" ] ||
  fail "the -dev package depends on '$(field "$dev" Depends)', not on libvexo-agent-connect5 (= $version)"
dpkg-deb -I "$runtime" | grep >/dev/null -E '^ +[0-9]+ bytes, +[0-9]+ lines +shlibs *$' ||
  fail "the runtime package has no shlibs file"
{ dpkg-deb -I "$runtime" triggers 2>/dev/null | grep >/dev/null ldconfig ||
  dpkg-deb -I "$runtime" postinst 2>/dev/null | grep >/dev/null ldconfig; } ||
  fail "the runtime package does not run ldconfig (trigger or postinst)"
dpkg-deb -I "$runtime" shlibs | grep >/dev/null "^libvexo_agent_connect 5 libvexo-agent-connect5" ||
  fail "shlibs: $(dpkg-deb -I "$runtime" shlibs)"

# Contents, as paths without the leading ./ (dpkg-deb -c).
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./||'; }
runtime_files=$(contents "$runtime")
dev_files=$(contents "$dev")
has() { grep -qE "$2" <<<"$1" || fail "$3 lacks $2"; }
lacks() { ! grep -qE "$2" <<<"$1" || fail "$3 holds $(grep -E "$2" <<<"$1" | head -1)"; }
has "$runtime_files" '/libvexo_agent_connect\.so\.5$' runtime
has "$runtime_files" "/libvexo_agent_connect\.so\.$version$" runtime
has "$runtime_files" '^usr/share/doc/libvexo-agent-connect5/copyright$' runtime
lacks "$runtime_files" '(/include/|\.so$|\.pc$|\.cmake$|\.a$)' runtime
has "$dev_files" '/libvexo_agent_connect\.so$' -dev
has "$dev_files" '/include/vexo/vexo\.h$' -dev
has "$dev_files" '/include/vexo/AgentConnect\.h$' -dev
has "$dev_files" '/VexoAgentConnectConfig\.cmake$' -dev
has "$dev_files" '/vexo-agent-connect\.pc$' -dev
has "$dev_files" '^usr/share/doc/libvexo-agent-connect-dev/copyright$' -dev
lacks "$dev_files" '\.so\.[0-9]' -dev
echo "   $(basename "$runtime"): the soname, shlibs and ldconfig; $(basename "$dev"): depends on it"

root="$work/root"
dpkg-deb -x "$runtime" "$root"
dpkg-deb -x "$dev" "$root"
library=$(find "$root" -name "libvexo_agent_connect.so.$version")
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libvexo_agent_connect.so.5 ] || fail "the packaged library's soname is $soname"
[ "$(readlink "$(dirname "$library")/libvexo_agent_connect.so")" = libvexo_agent_connect.so.5 ] ||
  fail "the development link does not name the soname"

mkdir -p "$work/consumer"
pc_dir=$(dirname "$(find "$root" -name vexo-agent-connect.pc)")
PKG_CONFIG_PATH="$pc_dir" make -s -C "$source_dir/examples/pkg_config" OUT="$work/consumer" \
  "$work/consumer/print_last_cycle_c"
export LD_LIBRARY_PATH VEXO_PIPE_DIR="$pipe_dir"
LD_LIBRARY_PATH=$(dirname "$library")
ldd "$work/consumer/print_last_cycle_c" | grep >/dev/null "libvexo_agent_connect.so.5 => $LD_LIBRARY_PATH/" ||
  fail "the C example does not load the packaged library: $(ldd "$work/consumer/print_last_cycle_c")"
"$agent_build/tools/agent_sim/vexo-agent-sim" >"$work/agent.log" 2>&1 &
AGENT_PID=$!
await_agent grep -q serving "$work/agent.log" || { cat "$work/agent.log"; exit 1; }
output=$("$work/consumer/print_last_cycle_c" 2>&1) && [[ "$output" == "awake for "* ]] ||
  fail "the C example on the packaged library: $output"
echo "ok   the C example on the packaged library: $output"

#!/usr/bin/env bash
# Builds the example consumers, C++ and C, three ways against a build tree of
# the library (through find_package and pkg-config against its installed
# files, and through add_subdirectory), then once more through find_package
# and pkg-config against the Debian package unpacked into a scratch root,
# and runs each against the reference agent on the build tree's endpoint.
# With a shared build tree of the same endpoint as well, it checks that the
# shared library exports exactly the C functions of the operation table
# beside the C++ interface, and runs the C example linked against it.
# With --tools-only, it checks instead that the tools' install component
# installs from BUILD_DIR, a tree in which only the tools' targets have been
# built (the leg runs it before it builds the rest of the tree).
# Usage: scripts/test-consumers.sh BUILD_DIR [SHARED_BUILD_DIR]
#        scripts/test-consumers.sh --tools-only BUILD_DIR
set -euo pipefail

usage="usage: scripts/test-consumers.sh BUILD_DIR [SHARED_BUILD_DIR] | --tools-only BUILD_DIR"
tools_only=""
if [ "${1:-}" = --tools-only ]; then
  tools_only=1
  shift
fi
build=$(cd "${1:?$usage}" && pwd)
shared=${2:+$(cd "$2" && pwd)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work="$build/consumers"
pipe_dir=$(sed -n 's/^VEXO_PIPE_DIR:STRING=//p' "$build/CMakeCache.txt")
source "$source_dir/scripts/agent-process.sh"
trap stop_agent EXIT

if [ -n "$tools_only" ]; then
  echo "== the tools' install from a tree where only the tools were built"
  prefix="$build/tools_prefix"
  rm -rf "$prefix"
  cmake --install "$build" --component tools --prefix "$prefix" >/dev/null
  for installed in bin/vexoctl bin/vexo-agent-sim share/man/man1/vexoctl.1 share/man/man1/vexo-agent-sim.1 \
      share/bash-completion/completions/vexoctl share/zsh/vendor-completions/_vexoctl \
      share/fish/vendor_completions.d/vexoctl.fish share/vexo-tools/vexoctl.schema.json \
      share/vexo/monitoring/vexo-alerts.yml lib/systemd/system/vexo-metrics.service; do
    test -f "$prefix/$installed" || { echo "FAIL the tools' install lacks $installed"; exit 1; }
  done
  grep -qF "$prefix/share/vexo-tools/vexoctl.schema.json" "$prefix/share/man/man1/vexoctl.1" ||
    { echo "FAIL the installed manual does not name the schema under the install's prefix"; exit 1; }
  echo "   installed from the tools' targets alone, the manual naming $prefix"
  exit 0
fi

rm -rf "$work"
mkdir -p "$work"

echo "== installing the library into $work/stage"
cmake --install "$build" --prefix "$work/stage" >/dev/null

echo "== find_package"
probes=$source_dir/tests/packaging/internal_header_probes.cmake
cmake -S "$source_dir/examples/find_package" -B "$work/find_package" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/stage" -DCMAKE_PROJECT_print_last_cycle_find_package_INCLUDE="$probes" >/dev/null
cmake --build "$work/find_package" >/dev/null

echo "== pkg-config"
mkdir -p "$work/pkg_config"
pc_dir=$(dirname "$(find "$work/stage" -name vexo-agent-connect.pc)")
PKG_CONFIG_PATH="$pc_dir" make -s -C "$source_dir/examples/pkg_config" OUT="$work/pkg_config"

echo "== add_subdirectory"
cmake -S "$source_dir/examples/add_subdirectory" -B "$work/add_subdirectory" -G Ninja \
  -DVEXO_PIPE_DIR="$pipe_dir" -DCMAKE_PROJECT_print_last_cycle_add_subdirectory_INCLUDE="$probes" >/dev/null
cmake --build "$work/add_subdirectory" >/dev/null

# Each consumer reaches the public header and none of the internal ones:
# the probes join the examples' projects from the outside, so that the
# examples stay as a user copies them.
check_header_probes() {
  local tree=$1 probes
  cmake --build "$tree" --target probe_public probe_c_public >/dev/null ||
    { echo "FAIL $tree: <vexo/AgentConnect.h> or <vexo/vexo.h> does not compile"; exit 1; }
  probes=$(cmake --build "$tree" --target help | sed -n 's/^\(probe_[A-Za-z0-9_]*\):.*/\1/p' |
           grep -v '^probe_public$' | grep -v '^probe_c_public$')
  [ -n "$probes" ] || { echo "FAIL $tree: no header probes"; exit 1; }
  for probe in $probes; do
    if cmake --build "$tree" --target "$probe" >/dev/null 2>&1; then
      echo "FAIL $tree: $probe compiles, an internal header is on the include path"
      exit 1
    fi
  done
  echo "   $(echo "$probes" | wc -w) internal header names out of reach"
}
check_header_probes "$work/find_package"
check_header_probes "$work/add_subdirectory"

echo "== the Debian package, unpacked into $work/root"
(cd "$build" && cpack -G DEB >/dev/null)
library_deb=$(ls "$build"/packages/libvexo-agent-connect-dev_*.deb)
tools_deb=$(ls "$build"/packages/vexo-tools_*.deb)
dpkg-deb -x "$library_deb" "$work/root"
dpkg-deb -x "$tools_deb" "$work/root"
cmake -S "$source_dir/examples/find_package" -B "$work/deb_find_package" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/root/usr" >/dev/null
cmake --build "$work/deb_find_package" >/dev/null
mkdir -p "$work/deb_pkg_config"
pc_dir=$(dirname "$(find "$work/root" -name vexo-agent-connect.pc)")
PKG_CONFIG_PATH="$pc_dir" make -s -C "$source_dir/examples/pkg_config" OUT="$work/deb_pkg_config"
for installed in share/man/man1/vexoctl.1 share/man/man1/vexo-agent-sim.1 \
    share/bash-completion/completions/vexoctl share/zsh/vendor-completions/_vexoctl \
    share/vexo-tools/vexoctl.schema.json; do
  ls "$work/root/usr/$installed"* >/dev/null 2>&1 || { echo "no $installed in $tools_deb"; exit 1; }
done
# The metrics job and the alert rules, the job naming vexoctl where the package puts it.
for file in lib/systemd/system/vexo-metrics.service lib/systemd/system/vexo-metrics.timer \
            share/vexo/monitoring/vexo-alerts.yml; do
  test -f "$work/root/usr/$file" || { echo "no $file in $tools_deb"; exit 1; }
done
grep -q '^ExecStart=/usr/bin/vexoctl metrics --output ' "$work/root/usr/lib/systemd/system/vexo-metrics.service" ||
  { echo "vexo-metrics.service in $tools_deb does not run /usr/bin/vexoctl"; exit 1; }
for package in libvexo-agent-connect-dev vexo-tools; do
  test -f "$work/root/usr/share/doc/$package/copyright" ||
    { echo "no licence in the $package package"; exit 1; }
done
# The manual names the schema where the package puts it, not where the build tree would.
zgrep -qF /usr/share/vexo-tools/vexoctl.schema.json "$work/root/usr/share/man/man1/vexoctl.1"* ||
  { echo "the manual in $tools_deb does not name /usr/share/vexo-tools/vexoctl.schema.json"; exit 1; }
fish_script="$work/root/usr/share/fish/vendor_completions.d/vexoctl.fish"
test -f "$fish_script" || { echo "no fish completion in $tools_deb"; exit 1; }

consumers="find_package pkg_config add_subdirectory deb_find_package deb_pkg_config"
if [ -n "$shared" ]; then
  echo "== the shared library of $shared"
  cmake --install "$shared" --prefix "$work/shared_stage" >/dev/null
  cmake --build "$shared" --target vexo_exports_def >/dev/null
  library=$(find "$work/shared_stage" -name 'libvexo_agent_connect.so.*.*')
  exported=$(nm -D --defined-only "$library" | awk '$3 ~ /^vexo_/ { print $3 }' | sort)
  expected=$(sed -n 's/^ *\(vexo_[a-z0-9_]*\)$/\1/p' "$shared/vexo_agent_connect.def" | sort)
  if [ "$exported" != "$expected" ]; then
    echo "FAIL the C exports of $library differ from the operation table:"
    diff <(echo "$expected") <(echo "$exported") || true
    exit 1
  fi
  if nm -DC --defined-only "$library" | grep >/dev/null 'Vexo::detail'; then
    echo "FAIL $library exports internals"; exit 1
  fi
  echo "   $(echo "$exported" | wc -l) C functions exported, no internals"
  mkdir -p "$work/shared_pkg_config"
  pc_dir=$(dirname "$(find "$work/shared_stage" -name vexo-agent-connect.pc)")
  PKG_CONFIG_PATH="$pc_dir" make -s -C "$source_dir/examples/pkg_config" \
    OUT="$work/shared_pkg_config" "$work/shared_pkg_config/print_last_cycle_c"
  export LD_LIBRARY_PATH
  LD_LIBRARY_PATH=$(dirname "$library")
  ldd "$work/shared_pkg_config/print_last_cycle_c" | grep >/dev/null "=> $LD_LIBRARY_PATH/libvexo" ||
    { echo "FAIL the C example does not load the shared library"; exit 1; }
  consumers="$consumers shared_pkg_config"
fi

echo "== running each against the reference agent"
"$work/root/usr/bin/vexo-agent-sim" >"$work/agent.log" 2>&1 &
AGENT_PID=$!
await_agent grep -q serving "$work/agent.log" || { cat "$work/agent.log"; exit 1; }

failed=0
for consumer in $consumers; do
  for program in print_last_cycle print_last_cycle_c; do
    [ -e "$work/$consumer/$program" ] || continue
    if output=$("$work/$consumer/$program" 2>&1) && [[ "$output" == "awake for "* ]]; then
      echo "ok   $consumer/$program: $output"
    else
      echo "FAIL $consumer/$program: $output"
      failed=1
    fi
  done
done
"$work/root/usr/bin/vexoctl" version >/dev/null || { echo "FAIL packaged vexoctl"; failed=1; }
exit $failed

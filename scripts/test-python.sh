#!/usr/bin/env bash
# The Python package as its users get it: builds its sdist and its wheels, the
# platform wheel carrying the portable library (built for /run/vexo), and
# checks their names, metadata and that library's symbol versions; installs
# the platform wheel into a fresh virtual environment of the system's Python,
# and there type-checks the example against it (mypy reads the wheel's
# py.typed) and runs the package's tests with Debian's pytest (the example
# script and the examples of docs/python.md among them, these also under
# mypy --strict) against the reference agent, on the library the wheel
# carries, which finds the agent through VEXO_PIPE_DIR (each test class has a
# directory of its own). Then it builds a wheel from the sdist, offline, and
# runs the loading tests and the example with it in another environment, on
# the build tree's library through VEXO_LIBRARY. The package's own sources
# are checked with mypy --strict first; before everything, its ctypes
# declarations, enumerations, record layouts and failure markers against
# interface.json, the list of the C interface that BUILD_DIR has written
# (VEXO_BUILD_INTERFACE_LIST; the ctest label python there, on that tree's
# shared library).
# Usage: scripts/test-python.sh BUILD_DIR PORTABLE_LIBRARY
set -euo pipefail

usage="usage: scripts/test-python.sh BUILD_DIR PORTABLE_LIBRARY"
build=$(cd "${1:?$usage}" && pwd)
portable=$(cd "$(dirname "${2:?$usage}")" && pwd)/$(basename "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
python=${PYTHON:-/usr/bin/python3}
work="$build/python-package"
venv="$work/venv"
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\([^"]*\)".*/\1/p' "$source_dir/include/vexo/Version.h")

unset VEXO_LIBRARY
# The build tree's library, for the tests that name a library by its path.
export VEXO_TEST_LIBRARY="$build/libvexo_agent_connect.so.5"
export VEXO_TEST_BUILT_IN_DIR=$(sed -n 's/^VEXO_PIPE_DIR:STRING=//p' "$build/CMakeCache.txt")
export VEXO_AGENT_SIM="$build/tools/agent_sim/vexo-agent-sim"
export PYTHONDONTWRITEBYTECODE=1
pip_install() { "$1/bin/python" -m pip install --quiet --no-index --no-deps --disable-pip-version-check "${@:2}"; }
fail() { echo "FAIL $*" >&2; exit 1; }

rm -rf "$work"
echo "== the package against the list of the C interface"
ctest --test-dir "$build" -L python --no-tests=error --output-on-failure

echo "== the portable library"
"$source_dir/tests/packaging/portable_library_test.sh" "$portable" /run/vexo

echo "== sdist and wheels"
PYTHON="$python" "$source_dir/packaging/python/dists.sh" --library "$portable" "$work/dist"
dist="$work/dist"
sdist="$dist/vexo_agent_connect-$version.tar.gz"
pure="$dist/vexo_agent_connect-$version-py3-none-any.whl"
platform="$dist/vexo_agent_connect-$version-py3-none-manylinux_2_28_x86_64.whl"
for file in "$sdist" "$pure" "$platform"; do
  test -f "$file" || fail "no $(basename "$file") in $dist: $(ls "$dist")"
done
tar -tzf "$sdist" | grep >/dev/null -v "^vexo_agent_connect-$version/" &&
  fail "$(basename "$sdist") holds files outside vexo_agent_connect-$version/"
for wheel in "$pure" "$platform"; do
  listing=$("$python" -m zipfile -l "$wheel")
  for member in vexo/py.typed vexo/__init__.py "dist-info/LICENSE"; do
    grep -q "$member" <<<"$listing" || fail "$(basename "$wheel") lacks $member"
  done
  metadata=$(unzip -p "$wheel" "vexo_agent_connect-$version.dist-info/METADATA")
  for field in "Name: vexo-agent-connect" "License: MIT" "License-File: LICENSE"; do
    grep -qx "$field" <<<"$metadata" || fail "$(basename "$wheel") METADATA lacks '$field'"
  done
done
"$python" -m zipfile -l "$pure" | grep >/dev/null libvexo_agent_connect && fail "the pure wheel carries a library"
for wheel in "$pure:true" "$platform:false"; do
  unzip -p "${wheel%:*}" "vexo_agent_connect-$version.dist-info/WHEEL" | grep >/dev/null -x "Root-Is-Purelib: ${wheel##*:}" ||
    fail "$(basename "${wheel%:*}") WHEEL does not say Root-Is-Purelib: ${wheel##*:}"
done
objcopy --strip-debug "$portable" "$work/stripped.so.5"
unzip -p "$platform" vexo/libvexo_agent_connect.so.5 | cmp -s - "$work/stripped.so.5" ||
  fail "the platform wheel does not carry $portable, without its debug information, as vexo/libvexo_agent_connect.so.5"
unzip -p "$platform" "vexo_agent_connect-$version.dist-info/WHEEL" |
  grep -qx "Tag: py3-none-manylinux_2_28_x86_64" || fail "the platform wheel's WHEEL has another tag"
echo "   names, tags, metadata and the carried library as expected"

echo "== installing the platform wheel into a fresh virtual environment"
"$python" -m venv --system-site-packages "$venv"
pip_install "$venv" --find-links "$dist" vexo-agent-connect
installed=$(cd "$work" && "$venv/bin/python" -c 'import vexo, vexo._native as n; print(vexo.__file__, n.bundled_library())')
case "$installed" in
  "$venv"/*" $venv"/*/vexo/libvexo_agent_connect.so.5) ;;
  *) fail "the tests would not use the platform wheel's vexo and library: $installed" ;;
esac

echo "== types: the package checked strictly, the example against the installed wheel"
"$python" -m mypy --strict --python-version 3.9 --cache-dir "$work/mypy" "$source_dir/bindings/python/src/vexo"
(cd "$work" && "$venv/bin/python" -m mypy --strict --cache-dir "$work/mypy" \
  "$source_dir/examples/python/print_last_cycle.py")

echo "== pytest, in the virtual environment, on the library the wheel carries"
(cd "$work" && "$venv/bin/python" -m pytest -p no:cacheprovider -q "$source_dir/bindings/python/tests")

echo "== the sdist's own wheel, offline, in another environment, on VEXO_LIBRARY"
"$python" -m venv --system-site-packages "$work/venv-sdist"
"$work/venv-sdist/bin/python" -m pip wheel --quiet --no-index --no-deps --no-build-isolation \
  --disable-pip-version-check --wheel-dir "$work/sdist-wheel" "$sdist"
pip_install "$work/venv-sdist" "$work/sdist-wheel"/vexo_agent_connect-"$version"-py3-none-any.whl
(cd "$work" && VEXO_LIBRARY="$VEXO_TEST_LIBRARY" "$work/venv-sdist/bin/python" -m pytest \
  -p no:cacheprovider -q "$source_dir/bindings/python/tests/test_library.py" \
  "$source_dir/bindings/python/tests/test_example.py")

#!/usr/bin/env bash
# The Python package as its users get it: builds its wheel and sdist, installs
# the wheel into a fresh virtual environment of the system's Python, and there
# type-checks the example against it (mypy reads the wheel's py.typed) and
# runs the package's tests with Debian's pytest (the example script and the
# examples of docs/python.md among them, these also under mypy --strict)
# against the reference agent, on the shared library and the endpoint
# of a build tree configured with BUILD_SHARED_LIBS=ON. The package's own
# sources are checked with mypy --strict first.
# Usage: scripts/test-python.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: scripts/test-python.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
python=${PYTHON:-/usr/bin/python3}
work="$build/python-package"
venv="$work/venv"

export VEXO_LIBRARY="$build/libvexo_agent_connect.so.5"
export VEXO_AGENT_SIM="$build/tools/agent_sim/vexo-agent-sim"
export VEXO_PIPE_DIR=$(sed -n 's/^VEXO_PIPE_DIR:STRING=//p' "$build/CMakeCache.txt")
export PYTHONDONTWRITEBYTECODE=1

rm -rf "$work"
echo "== wheel and sdist"
PYTHON="$python" "$source_dir/packaging/python/dists.sh" "$work/dist"
wheel=$(echo "$work"/dist/vexo_agent_connect-*.whl)
listing=$("$python" -m zipfile -l "$wheel")
for member in vexo/py.typed vexo/__init__.py "dist-info/LICENSE"; do
  grep -q "$member" <<<"$listing" || { echo "the wheel lacks $member" >&2; exit 1; }
done

echo "== installing the wheel into a fresh virtual environment"
"$python" -m venv --system-site-packages "$venv"
"$venv/bin/python" -m pip install --quiet --no-index --no-deps --disable-pip-version-check "$wheel"
installed=$(cd "$work" && "$venv/bin/python" -c 'import vexo; print(vexo.__file__)')
case "$installed" in
  "$venv"/*) ;;
  *) echo "the tests would import vexo from $installed, not from the wheel" >&2; exit 1 ;;
esac

echo "== types: the package checked strictly, the example against the installed wheel"
"$python" -m mypy --strict --python-version 3.9 --cache-dir "$work/mypy" "$source_dir/bindings/python/src/vexo"
(cd "$work" && "$venv/bin/python" -m mypy --strict --cache-dir "$work/mypy" \
  "$source_dir/examples/python/print_last_cycle.py")

echo "== pytest, in the virtual environment"
(cd "$work" && "$venv/bin/python" -m pytest -p no:cacheprovider -q "$source_dir/bindings/python/tests")

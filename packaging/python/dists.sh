#!/usr/bin/env bash
# Builds the wheel and the sdist of the Python package (bindings/python) into
# OUT_DIR, from a staged copy that gets the licence and the library's version
# (include/vexo/Version.h). Needs Debian's python3-build; builds offline.
# Usage: packaging/python/dists.sh OUT_DIR
set -euo pipefail

out=${1:?usage: packaging/python/dists.sh OUT_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
python=${PYTHON:-/usr/bin/python3}

if [ ! -f "$source_dir/LICENSE" ]; then
  echo "dists.sh: $source_dir/LICENSE is missing; the package carries it" >&2
  exit 1
fi
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\([^"]*\)".*/\1/p' "$source_dir/include/vexo/Version.h")

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$source_dir/bindings/python/pyproject.toml" "$source_dir/bindings/python/README.md" \
  "$source_dir/bindings/python/src" "$stage/"
cp "$source_dir/LICENSE" "$stage/LICENSE"
echo "$version" >"$stage/VERSION"

rm -f "$out"/vexo_agent_connect-*.whl "$out"/vexo[-_]agent[-_]connect-*.tar.gz
"$python" -m build --no-isolation --sdist --wheel --outdir "$out" "$stage" >"$stage/build.log" 2>&1 ||
  { cat "$stage/build.log" >&2; exit 1; }
ls -l "$out"/vexo_agent_connect-*.whl "$out"/vexo[-_]agent[-_]connect-*.tar.gz

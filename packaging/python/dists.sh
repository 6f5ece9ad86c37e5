#!/usr/bin/env bash
# Builds the distributions of the Python package (bindings/python) into
# OUT_DIR from a staged copy that gets the licence and the library's version
# (include/vexo/Version.h): the sdist, named as PEP 625 has it
# (vexo_agent_connect-VERSION.tar.gz), and the pure wheel, which loads the
# library from VEXO_LIBRARY or the system's library search. With --library,
# also the platform wheel (py3-none-manylinux_2_28_x86_64) that carries that
# library beside the package: a VEXO_PORTABLE_LINUX build. Needs Debian's
# python3-build; builds offline.
# Usage: packaging/python/dists.sh [--library LIBRARY.so.5] OUT_DIR
set -euo pipefail

library=""
if [ "${1:-}" = --library ]; then
  library=$(cd "$(dirname "${2:?--library needs a path}")" && pwd)/$(basename "$2")
  shift 2
fi
out=${1:?usage: packaging/python/dists.sh [--library LIBRARY.so.5] OUT_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
python=${PYTHON:-/usr/bin/python3}
platform_tag=manylinux_2_28_x86_64

if [ ! -f "$source_dir/LICENSE" ]; then
  echo "dists.sh: $source_dir/LICENSE is missing; the package carries it" >&2
  exit 1
fi
version=$(sed -n 's/^#define VEXO_VERSION_STRING "\([^"]*\)".*/\1/p' "$source_dir/include/vexo/Version.h")

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
stage_copy() {
  mkdir -p "$1"
  cp -R "$source_dir/bindings/python/pyproject.toml" "$source_dir/bindings/python/README.md" \
    "$source_dir/bindings/python/src" "$1/"
  cp "$source_dir/LICENSE" "$1/LICENSE"
  echo "$version" >"$1/VERSION"
  find "$1" -name __pycache__ -prune -exec rm -rf {} +
}
build() {
  local tree=$1
  shift
  "$python" -m build --no-isolation --outdir "$out" "$@" "$tree" >"$stage/build.log" 2>&1 ||
    { cat "$stage/build.log" >&2; exit 1; }
}

rm -f "$out"/vexo_agent_connect-*.whl "$out"/vexo[-_]agent[-_]connect-*.tar.gz
stage_copy "$stage/pure"
build "$stage/pure" --sdist --wheel

# setuptools before 69.3 names the sdist and its top folder after the project
# name as written; PEP 625 asks for the normalised name.
written="$out/vexo-agent-connect-$version.tar.gz"
if [ -f "$written" ]; then
  "$python" - "$written" "$out/vexo_agent_connect-$version.tar.gz" <<'PY'
import sys
import tarfile

source, target = sys.argv[1], sys.argv[2]
old = source.rsplit("/", 1)[1][: -len(".tar.gz")]
new = target.rsplit("/", 1)[1][: -len(".tar.gz")]
with tarfile.open(source) as read, tarfile.open(target, "w:gz", format=tarfile.PAX_FORMAT) as write:
    for member in read.getmembers():
        if member.name != old and not member.name.startswith(old + "/"):
            raise SystemExit("%s holds %s outside %s/" % (source, member.name, old))
        content = read.extractfile(member) if member.isfile() else None
        member.name = new + member.name[len(old):]
        write.addfile(member, content)
PY
  rm "$written"
fi

if [ -n "$library" ]; then
  stage_copy "$stage/platform"
  # A wheel with a native library installs into platlib (Root-Is-Purelib:
  # false); the library is loaded with ctypes, so any Python 3 takes it.
  cat >"$stage/platform/setup.py" <<'PY'
from setuptools import setup
from setuptools.dist import Distribution
from wheel.bdist_wheel import bdist_wheel


class PlatformDistribution(Distribution):
    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    def get_tag(self):
        return ("py3", "none", super().get_tag()[2])


setup(distclass=PlatformDistribution, cmdclass={"bdist_wheel": PlatformWheel})
PY
  # Without its debug information, as the other packages carry it.
  objcopy --strip-debug "$library" "$stage/platform/src/vexo/libvexo_agent_connect.so.5"
  build "$stage/platform" --wheel "-C--build-option=--plat-name=$platform_tag"
fi
ls -l "$out"/vexo_agent_connect-*

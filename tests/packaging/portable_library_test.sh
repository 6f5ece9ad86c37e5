#!/usr/bin/env bash
# The portable shared library (VEXO_PORTABLE_LINUX) as another Linux system
# loads it: no glibc symbol version newer than GLIBC_2.28, no C++ runtime of
# the system among its needed libraries, its soname, and the endpoint
# directory it was built with.
# Usage: tests/packaging/portable_library_test.sh LIBRARY [BUILT_IN_DIRECTORY]
set -euo pipefail

library=${1:?usage: tests/packaging/portable_library_test.sh LIBRARY [BUILT_IN_DIRECTORY]}
directory=${2:-/run/vexo}
newest=2.28
failed=0
fail() { echo "FAIL $library: $*"; failed=1; }

# Every glibc version the library asks for, of its symbols and of its
# version needs (objdump -T, readelf -V).
versions=$( (objdump -T "$library"; readelf -V "$library") | grep -oE 'GLIBC_[0-9]+(\.[0-9]+)*' | sort -uV)
[ -n "$versions" ] || fail "no glibc symbol versions read"
for version in $versions; do
  number=${version#GLIBC_}
  if [ "$(printf '%s\n%s\n' "$number" "$newest" | sort -V | tail -1)" != "$newest" ]; then
    fail "needs $version: $(objdump -T "$library" | grep -F "($version)" | awk '{print $NF}' | tr '\n' ' ')"
  fi
done
if objdump -T "$library" | grep >/dev/null -E 'GLIBCXX_|CXXABI_|GCC_[0-9]'; then
  fail "needs symbols of the system's C++ runtime: $(objdump -T "$library" | grep -oE '(GLIBCXX|CXXABI|GCC)_[0-9.]+' | sort -u | tr '\n' ' ')"
fi

needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for name in $needed; do
  case "$name" in
    libc.so.6 | libm.so.6 | ld-linux-x86-64.so.2) ;;
    *) fail "needs $name" ;;
  esac
done
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libvexo_agent_connect.so.5 ] || fail "soname $soname"

# The built-in endpoint directory is in the library as its text.
grep -aq -- "$directory" "$library" || fail "does not hold its built-in directory $directory"

[ "$failed" = 0 ] || exit 1
echo "ok   $library: glibc $(echo "$versions" | tail -1) at most, needs $(echo $needed), built for $directory"

#!/usr/bin/env bash
# Runs a command in a Wine session of its own: the prefix is made on first
# use, one persistent wineserver serves every program the command starts (so
# that each test process starts in a few milliseconds), and that server is
# stopped afterwards, whatever the outcome.
# Usage: scripts/wine-session.sh PREFIX COMMAND [ARG...]
# VEXO_WINE_TIMEOUT (seconds, default 1800) bounds the command.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 PREFIX COMMAND [ARG...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# `wine` in the session is the 64-bit loader itself where there is one: with
# the 32-bit Wine installed too, `wine` starts a 64-bit program through the
# 32-bit start.exe, whose process, not the program's, gets the signals.
if [ -x /usr/lib/wine/wine64 ]; then
  loaders=$(mktemp -d)
  ln -s /usr/lib/wine/wine64 "$loaders/wine"
  export PATH=$loaders:$PATH WINELOADER=/usr/lib/wine/wine64
fi

stop_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap 'stop_server; rm -rf "${loaders:-}"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A prefix holds the DLLs of the Wine that made it: one made before a Wine
# for another architecture was installed (wine32 beside wine64) cannot start
# programs with the Wine of now. The Wine installed is noted in the prefix,
# and a prefix of another one is made anew.
ready=$prefix/.vexo-prefix-ready
installed_wine=$( (wine --version; dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' \
  'wine*' 'libwine*' 2>/dev/null) | sort | tr '\n' ' ')
if [ -e "$ready" ] && [ "$(cat "$ready")" != "$installed_wine" ]; then
  echo "The Wine prefix $prefix is of another Wine installation; making it anew"
  stop_server
  rm -rf "$prefix"
fi

# wineboot -i can be slow on a cold machine; a boot that fails or hangs is
# retried from an empty prefix. The server is left to exit by itself, so that
# it saves the new registry.
attempt=1
while [ ! -e "$ready" ]; do
  echo "Preparing the Wine prefix $prefix (attempt $attempt)"
  mkdir -p "$prefix"
  if timeout 300 wineboot -i </dev/null >"$prefix/../wineboot.log" 2>&1 &&
     timeout 60 wineserver -w; then
    printf '%s' "$installed_wine" >"$ready"
  else
    stop_server
    [ "$attempt" -lt 3 ] || { cat "$prefix/../wineboot.log" >&2; exit 1; }
    rm -rf "$prefix"
    attempt=$((attempt + 1))
  fi
done

# Wine's background programs start with the session's first program and
# inherit its output: start them here, detached from the command's output.
wineserver -p
timeout 120 wineboot </dev/null >/dev/null 2>&1 || true

timeout --kill-after=30 "${VEXO_WINE_TIMEOUT:-1800}" "$@"

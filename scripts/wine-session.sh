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

stop_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wineboot -i can be slow on a cold machine; a boot that fails or hangs is
# retried from an empty prefix. The server is left to exit by itself, so that
# it saves the new registry.
ready=$prefix/.vexo-prefix-ready
attempt=1
while [ ! -e "$ready" ]; do
  echo "Preparing the Wine prefix $prefix (attempt $attempt)"
  mkdir -p "$prefix"
  if timeout 300 wineboot -i </dev/null >"$prefix/../wineboot.log" 2>&1 &&
     timeout 60 wineserver -w; then
    touch "$ready"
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

#!/usr/bin/env bash
# Puts promtool, the checker of Prometheus' formats, into DIR/usr/bin: taken
# from Debian's prometheus package, unpacked without installing it, so that no
# Prometheus server is set up on the machine. Does nothing when it is there.
# Usage: scripts/fetch-promtool.sh DIR
set -euo pipefail

dir=${1:?usage: scripts/fetch-promtool.sh DIR}
[ -x "$dir/usr/bin/promtool" ] && exit 0

mkdir -p "$dir/download"
cd "$dir/download"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt-get download prometheus >/dev/null 2>&1 || { $sudo apt-get update -q && apt-get download prometheus; }
dpkg-deb -x prometheus_*.deb "$dir"
rm -rf "$dir/download"
"$dir/usr/bin/promtool" --version | head -n 1

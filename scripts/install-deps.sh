#!/usr/bin/env bash
# Installs the Debian packages the build and the test suite need, if missing.
# Usage: scripts/install-deps.sh PACKAGE...
# While another apt or dpkg holds its lock, it waits for it: up to
# VEXO_APT_LOCK_WAIT seconds (default 600, ten minutes), trying again every
# VEXO_APT_LOCK_PAUSE seconds (default 5).
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep >/dev/null "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
wait_seconds=${VEXO_APT_LOCK_WAIT:-600}
pause=${VEXO_APT_LOCK_PAUSE:-5}
deadline=$((SECONDS + wait_seconds))
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# apt-get with the arguments, its output shown as it comes; while another
# apt or dpkg holds the lock, again after a pause, until the deadline.
apt_get() {
  local status said=""
  while :; do
    set +e
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -eq 0 ] || ! grep -qiE "could not get lock|unable to (acquire|lock)" "$log"; then
      return "$status"
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "install-deps.sh: the apt lock is still held after ${wait_seconds} s; giving up" >&2
      return "$status"
    fi
    if [ -z "$said" ]; then
      echo "install-deps.sh: another apt or dpkg holds the lock; waiting for it, at most ${wait_seconds} s" >&2
      said=1
    fi
    sleep "$pause"
  done
}

apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"

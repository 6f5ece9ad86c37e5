#!/usr/bin/env bash
# scripts/install-deps.sh while another apt holds the dpkg lock: it waits,
# says so, and installs once the lock is free; it gives up, saying so, when
# the lock is still held at the end of its wait. apt-get and dpkg-query are
# stand-ins on PATH that record their calls; the first calls of apt-get fail
# as apt does while another holds the lock.
set -euo pipefail

script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
calls=$(($(cat "$STUB_DIR/calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$STUB_DIR/calls"
echo "apt-get $*" >>"$STUB_DIR/log"
if [ "$calls" -le "$STUB_LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4711 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
STUB
chmod +x "$work/bin/"*

fail() {
  echo "FAIL: $*"
  exit 1
}

# Three refusals, then the lock is free: update and install go through.
rm -f "$work/calls" "$work/log"
output=$(PATH="$work/bin:$PATH" STUB_DIR=$work STUB_LOCKED=3 VEXO_APT_LOCK_PAUSE=0.1 \
  bash "$script" pkg-one pkg-two 2>&1) || fail "it did not wait for the lock: $output"
grep -q "another apt or dpkg holds the lock; waiting for it, at most 600 s" <<<"$output" ||
  fail "it did not say that it waits: $output"
[ "$(grep -c "waiting for it" <<<"$output")" -eq 1 ] || fail "it said so more than once: $output"
expected="apt-get update -q
apt-get update -q
apt-get update -q
apt-get update -q
apt-get install -y -q --no-install-recommends pkg-one pkg-two"
[ "$(cat "$work/log")" = "$expected" ] || fail "apt-get was called so: $(cat "$work/log")"
echo "ok: waits for the lock, then installs"

# The lock is held beyond the wait: it gives up with apt's status.
rm -f "$work/calls" "$work/log"
status=0
output=$(PATH="$work/bin:$PATH" STUB_DIR=$work STUB_LOCKED=1000 VEXO_APT_LOCK_WAIT=1 \
  VEXO_APT_LOCK_PAUSE=0.2 bash "$script" pkg-one 2>&1) || status=$?
[ "$status" -eq 100 ] || fail "exit status $status after the wait: $output"
grep -q "the apt lock is still held after 1 s; giving up" <<<"$output" || fail "no word of giving up: $output"
! grep -q "install " "$work/log" || fail "it installed without the lock"
echo "ok: gives up when the lock stays held"

# Another failure of apt is no reason to wait.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$STUB_DIR/log"
echo "E: Unable to locate package pkg-none" >&2
exit 100
STUB
rm -f "$work/log"
status=0
output=$(PATH="$work/bin:$PATH" STUB_DIR=$work bash "$script" pkg-none 2>&1) || status=$?
[ "$status" -eq 100 ] && [ "$(wc -l <"$work/log")" -eq 1 ] || fail "it retried another failure: $output"
echo "ok: another failure ends it at once"

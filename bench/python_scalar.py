#!/usr/bin/env python3
"""A scalar get through the Python package against a raw Python socket
exchange of the same bytes to the same agent.

As the C++ benchmark does, it measures in alternating blocks: one pair is a
block of BLOCK package calls and a block of BLOCK raw exchanges (in turns
first or second); the figures are the medians over all pairs, so that a
preemption spoils one pair, not the result.

Usage: python_scalar.py ENDPOINT OUT.json
Environment: VEXO_LIBRARY (the shared library, built for ENDPOINT's
directory), BENCH_PYTHON_SECONDS (time to measure, default 3).
"""
import json
import os
import socket
import statistics
import struct
import sys
import time

import vexo

BLOCK = 16
ITEM = 3  # the day-time sleep duration, as the C++ case reads it
REQUEST = struct.pack("<iii8x", ITEM, 0, 0)
ANSWER = struct.Struct("<iIII4x")


def raw_get(connection):
    """The twin of the library's exchange: one 20-byte request, a 20-byte receive."""
    connection.send(REQUEST)
    item, status, _reserved, value = ANSWER.unpack(connection.recv(20))
    if status != 0 or item != ITEM:
        raise RuntimeError("the agent answered item %d with status %d" % (item, status))
    return value


def time_block(call):
    start = time.perf_counter_ns()
    for _ in range(BLOCK):
        call()
    return (time.perf_counter_ns() - start) / BLOCK


def main():
    endpoint, out = sys.argv[1], sys.argv[2]
    seconds = float(os.environ.get("BENCH_PYTHON_SECONDS", "3"))
    raw = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    raw.connect(endpoint)
    with vexo.connect() as agent:
        package = agent.get_daytime_sleep_duration
        if package() != raw_get(raw):
            raise RuntimeError("the package and the raw exchange read different values")
        twin = lambda: raw_get(raw)  # noqa: E731
        package_ns, raw_ns, ratios = [], [], []
        package_first = True
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if package_first:
                lib, bare = time_block(package), time_block(twin)
            else:
                bare, lib = time_block(twin), time_block(package)
            package_first = not package_first
            package_ns.append(lib)
            raw_ns.append(bare)
            ratios.append(lib / bare)
    raw.close()
    result = dict(case="get_daytime_sleep_duration", package_ns=statistics.median(package_ns),
                  raw_ns=statistics.median(raw_ns), ratio=statistics.median(ratios), pairs=len(ratios))
    with open(out, "w") as f:
        json.dump(result, f, indent=1)
    print("python: package %.2f µs, raw socket %.2f µs, ratio %.3f over %d pairs"
          % (result["package_ns"] / 1e3, result["raw_ns"] / 1e3, result["ratio"], result["pairs"]),
          file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints the results table of a Windows benchmark run (bench/windows/run.sh)
as Markdown, and exits 1 when a target is missed.

For each pinning LABEL the results directory holds LABEL.tsv, the output of
vexo_bench.exe: per case its name, group, library and raw nanoseconds per
call, ratio, allocations per call, allowed allocations (-1: no limit) and
pairs of blocks measured; or its name, group and "failed" when a call did
not return the agent's canned answer.

Usage: report.py RESULTS_DIR DATE MACHINE LABEL=DESCRIPTION...
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from report import (print_header, print_machine, print_row, print_verdict,  # noqa: E402
                    timing_cells, timing_header)

FIGURES = ("library_ns", "raw_ns", "ratio", "allocs", "allowed_allocs", "pairs")


def read_timing(path):
    """[(case, group)] in the order of the case table, and {case: counters}
    of the cases that were measured."""
    cases, timing = [], {}
    with open(path) as f:
        for line in f:
            if not line.strip():
                continue
            case, group, *figures = line.rstrip("\r\n").split("\t")
            cases.append((case, group))
            if figures != ["failed"]:
                timing[case] = dict(zip(FIGURES, map(float, figures)))
    return cases, timing


def main():
    results, date, machine, pinnings = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    labels = [p.split("=", 1)[0] for p in pinnings]
    described = dict(p.split("=", 1) for p in pinnings)
    timing = {}
    for label in labels:
        cases, timing[label] = read_timing(f"{results}/{label}.tsv")
    missed = [] if cases else ["no timed figure"]

    print(f"Windows build under Wine, {date}.")
    print_machine(machine, labels, described)
    print_header(["Exchange"] + timing_header(labels))
    for case, group in cases:
        print_row([f"`{case}`"] + timing_cells(case, group, timing, labels, missed))
    if not print_verdict(missed, "setting ratios <= 1.05, the limited setting's and record "
                         "and text ratios <= 1.10, allocations within the allowed (none in a "
                         "setting operation)"):
        sys.exit(1)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints the results table of a benchmark run (bench/run.sh) as Markdown.

For each pinning LABEL the results directory holds LABEL.json (Google
Benchmark, aggregates of repeated runs), LABEL.syscalls.tsv and
LABEL.instructions.tsv (bench/count_syscalls.sh, bench/count_instructions.sh),
and LABEL.python.json when the Python case ran (bench/python_scalar.py).

Usage: report.py RESULTS_DIR MACHINE LABEL=DESCRIPTION...
"""
import json
import os
import sys
from collections import defaultdict

SCALAR_RATIO = 1.05
LIMITED_RATIO = 1.10
RECORD_RATIO = 1.10
SCALAR_INSTRUCTIONS = 100
PYTHON_RATIO = 1.10
SENDS = {"sendto", "sendmsg", "send", "write"}
RECEIVES = {"recvfrom", "recvmsg", "recv", "read"}


def read_timing(path):
    """{case: counters of the median over the repetitions}."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    timing = {}
    for run in runs:
        if run.get("error_occurred"):
            continue
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        timing[run["run_name"].split("/")[0]] = run
    return timing


def read_counts(path):
    """{case: {side: {name: count per exchange}}} of count_*.sh output."""
    counts = defaultdict(lambda: defaultdict(dict))
    with open(path) as f:
        for line in f:
            case, side, name, count = line.split("\t")
            counts[case][side][name] = float(count)
    return counts


def number(value):
    return f"{value:.0f}" if abs(value - round(value)) < 0.005 else f"{value:.2f}"


def syscall_text(calls):
    if not calls:
        return "-"
    return ", ".join(f"{number(n)} {name}" for name, n in sorted(calls.items()))


def once_or_each(values):
    """One text when every pinning gave the same, else each with its label."""
    texts = list(values.values())
    if all(t == texts[0] for t in texts):
        return texts[0]
    return "; ".join(f"{label}: {t}" for label, t in values.items())


def print_machine(machine, labels, described):
    print(f"Machine: {machine}.")
    for label in labels:
        print(f"- {label}: {described[label]}")
    print()


def timing_header(labels):
    header = []
    for label in labels:
        header += [f"{label}: library µs", "raw µs", "ratio"]
    return header + ["allocations per call (allowed)"]


def timing_cells(case, group, timing, labels, missed):
    """Each pinning's times of a case, then its allocations; what misses a
    target is added to missed. timing: {label: {case: counters}}."""
    cells = []
    for label in labels:
        t = timing[label].get(case)
        if t is None:
            cells += ["-", "-", "-"]
            missed.append(f"{case} ({label}): no timed figure")
            continue
        ratio = t["ratio"]
        cells += [f"{t['library_ns'] / 1e3:.2f}", f"{t['raw_ns'] / 1e3:.2f}", f"{ratio:.3f}"]
        limit = {"setting": SCALAR_RATIO, "limited setting": LIMITED_RATIO,
                 "record/text": RECORD_RATIO}.get(group)
        if limit is not None and ratio > limit:
            missed.append(f"{case} ({label}): time ratio {ratio:.3f} > {limit}")

    allocs = {l: timing[l][case]["allocs"] for l in labels if case in timing[l]}
    allowed = next((timing[l][case]["allowed_allocs"] for l in labels if case in timing[l]), -1)
    alloc_text = {l: number(a) for l, a in allocs.items()}
    cells.append((once_or_each(alloc_text) if allocs else "-") +
                 (f" ({number(allowed)})" if allowed >= 0 else ""))
    if allowed >= 0 and any(a > allowed for a in allocs.values()):
        missed.append(f"{case}: {once_or_each(alloc_text)} allocations > {number(allowed)}")
    return cells


def print_row(cells):
    print("| " + " | ".join(cells) + " |")


def print_header(cells):
    print_row(cells)
    print("|" + "---|" * len(cells))


def print_verdict(missed, every_target):
    """The missed targets, or the sentence every_target; True when none was missed."""
    print()
    if missed:
        print("Targets missed:")
        for m in missed:
            print(f"- {m}")
        return False
    print(f"Every target met: {every_target}.")
    return True


def print_python(results, labels, timing, missed):
    """The Python package's scalar get against the raw Python socket exchange,
    and against the C++ call of the same pinning; False, printing nothing,
    without its figures."""
    figures = {}
    for label in labels:
        path = f"{results}/{label}.python.json"
        if os.path.exists(path):
            with open(path) as f:
                figures[label] = json.load(f)
    if not figures:
        return False
    print()
    print("Python package: `get_daytime_sleep_duration()` against a raw Python socket exchange "
          "of the same bytes, and against the C++ call (`scalar_get`):")
    print()
    print_header(["Pinning", "package µs", "raw Python µs", "ratio", "C++ call µs", "ratio to C++"])
    for label, p in figures.items():
        cpp = timing[label].get("scalar_get")
        cpp_cells = ["-", "-"] if cpp is None else [
            f"{cpp['library_ns'] / 1e3:.2f}", f"{p['package_ns'] / cpp['library_ns']:.3f}"]
        print_row([label, f"{p['package_ns'] / 1e3:.2f}", f"{p['raw_ns'] / 1e3:.2f}",
                   f"{p['ratio']:.3f}"] + cpp_cells)
        if p["ratio"] > PYTHON_RATIO:
            missed.append(f"python get_daytime_sleep_duration ({label}): time ratio "
                          f"{p['ratio']:.3f} > {PYTHON_RATIO}")
    return True


def main():
    results, machine, pinnings = sys.argv[1], sys.argv[2], sys.argv[3:]
    labels = [p.split("=", 1)[0] for p in pinnings]
    described = dict(p.split("=", 1) for p in pinnings)
    timing, syscalls, instructions = {}, {}, {}
    for label in labels:
        timing[label] = read_timing(f"{results}/{label}.json")
        syscalls[label] = read_counts(f"{results}/{label}.syscalls.tsv")
        instructions[label] = {
            case: {side: c["instructions"] for side, c in sides.items()}
            for case, sides in read_counts(f"{results}/{label}.instructions.tsv").items()
        }

    first = labels[0]
    cases = list(instructions[first].keys())  # in the order of the case table
    missed = []

    print_machine(machine, labels, described)
    print_header(["Exchange"] + timing_header(labels) +
                 ["system calls per exchange: library", "raw twin", "instructions: library",
                  "raw twin", "beyond raw"])

    for case in cases:
        group = next((timing[l][case]["label"] for l in labels if case in timing[l]), "")
        row = [f"`{case}`"] + timing_cells(case, group, timing, labels, missed)

        for side in ("library", "raw"):
            row.append(once_or_each({l: syscall_text(syscalls[l][case][side]) for l in labels}))
        if group != "connection":
            for label in labels:
                lib_calls = syscalls[label][case]["library"]
                sends = sum(n for name, n in lib_calls.items() if name in SENDS)
                receives = sum(n for name, n in lib_calls.items() if name in RECEIVES)
                if sends != 1 or receives != 1 or sum(lib_calls.values()) != 2:
                    missed.append(f"{case} ({label}): {syscall_text(lib_calls)}")

        beyond = {}
        for side in ("library", "raw"):
            row.append(once_or_each(
                {l: f"{instructions[l][case].get(side, float('nan')):.0f}" for l in labels}))
        for label in labels:
            i = instructions[label][case]
            beyond[label] = i["library"] - i["raw"]
            if group == "setting" and beyond[label] > SCALAR_INSTRUCTIONS:
                missed.append(f"{case} ({label}): {beyond[label]:.0f} instructions beyond raw")
        row.append(once_or_each({l: f"{b:.0f}" for l, b in beyond.items()}))
        print_row(row)

    python_ran = print_python(results, labels, timing, missed)
    met = print_verdict(missed, "setting ratios <= 1.05, the limited setting's and record and "
                        "text ratios <= 1.10, <= 100 instructions beyond raw per setting "
                        "exchange, allocations within the allowed, one send and one receive "
                        "per exchange"
                        + (", the Python package's scalar get <= 1.10 of the raw Python "
                           "exchange" if python_ran else ""))
    sys.exit(0 if met else 1)


if __name__ == "__main__":
    main()

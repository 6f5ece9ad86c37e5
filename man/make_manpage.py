#!/usr/bin/env python3
"""Writes the vexoctl(1) manual page from the tool's own --help texts, so that
the page and the tool never disagree.

Usage: make_manpage.py VERSION PIPE_DIR OUTPUT VEXOCTL...
VEXOCTL... runs the tool (after the emulator, for a cross-built one). PIPE_DIR
is "-" in a Windows build, where the endpoint is a named pipe and the trace
reads the debugger output.
"""
import re
import subprocess
import sys


def help_of(tool, words):
    return subprocess.run([*tool, *words, "--help"], check=True, capture_output=True,
                          text=True).stdout


def subcommands(text):
    """The names listed under 'Subcommands:' in a CLI11 help text."""
    names, inside = [], False
    for line in text.splitlines():
        if line.startswith("Subcommands:"):
            inside = True
        elif inside and re.match(r"^  \S", line):
            names.append(line.split()[0])
        elif inside and line and not line.startswith(" "):
            inside = False
    return names


def roff(text):
    lines = []
    for line in text.rstrip().splitlines():
        line = line.replace("\\", "\\e")
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return "\n".join(lines)


def commands(tool, words):
    text = help_of(tool, words)
    yield words, text
    for name in subcommands(text):
        yield from commands(tool, [*words, name])


def files(pipe_dir):
    """The FILES entries: each endpoint and what it is."""
    if pipe_dir == "-":
        return [("\\\\.\\pipe\\vexoConfigPipe", "the agent's endpoint"),
                ("DBWIN_BUFFER", "the debugger output, read by \\fBvexoctl trace\\fR as a "
                                 "debug-output viewer does")]
    return [(f"{pipe_dir}/vexoConfigPipe", "the agent's endpoint"),
            (f"{pipe_dir}/vexoDebugOutput",
             "the library's debug-output channel, read by \\fBvexoctl trace\\fR")]


def main():
    version, pipe_dir, output, *tool = sys.argv[1:]
    top = help_of(tool, [])
    page = [
        f'.TH VEXOCTL 1 "" "vexoctl {version}" "User Commands"',
        ".SH NAME",
        "vexoctl \\- read and change the settings of the Vexo agent",
        ".SH SYNOPSIS",
        ".B vexoctl",
        "[\\fB\\-\\-json\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR]",
        ".SH DESCRIPTION",
        "vexoctl reads and changes the settings of the Vexo power-management agent and reads",
        "its history, through the Vexo agent client library. Every command connects, performs",
        "its exchanges and disconnects. With \\fB\\-\\-json\\fR a reading command writes one JSON",
        "document on standard output.",
        ".PP",
        ".nf",
        roff(top),
        ".fi",
        ".SH COMMANDS",
    ]
    for words, text in commands(tool, []):
        if not words:
            continue
        page += [f".SS {' '.join(words)}", ".nf", roff(text), ".fi"]
    page += [
        ".SH EXIT STATUS",
        ".TP", "0", "success",
        ".TP", "1", "the agent refused a request or an exchange failed",
        ".TP", "2", "bad arguments; nothing was sent",
        ".TP", "3", "no agent reachable",
        ".TP", "4", "a local file or channel could not be used",
        ".SH FILES",
    ]
    for name, what in files(pipe_dir):
        page += [".TP", roff(name), what]
    page += [
        ".SH EXAMPLES",
        ".nf",
        "vexoctl status",
        "vexoctl set daytime-sleep 15m",
        "vexoctl nighttime configure \\-\\-on \\-\\-dusk 22:00 \\-\\-dawn 06:30",
        "vexoctl \\-\\-json cycle last",
        "vexoctl export settings.json && vexoctl import settings.json",
        ".fi",
        ".SH SEE ALSO",
        "\\fBvexo-agent-sim\\fR(1), the reference agent for development and tests",
        "(\\fBvexo-agent-sim \\-\\-help\\fR).",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()

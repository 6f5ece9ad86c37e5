# -*- coding: utf-8 -*-
# Copyright (c) Vexo agent client developers
# MIT License (see LICENSE)
"""What the modules of vexo.agent share: finding vexoctl and running it.

vexoctl is run without a shell, with its arguments as a list; what comes from
the play (the settings) goes to it on standard input as a JSON document, never
on its command line. While it runs, a SIGHUP, SIGINT or SIGTERM that reaches
the module is passed on to it, and a hang-up of the module's standard output
(the connection to the controller cut, with or without a terminal) sends it
SIGTERM; it is waited for: vexoctl puts back what an import had changed and
writes its report.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os
import select
import signal
import subprocess

# vexoctl's exit statuses.
EXIT_OK = 0
EXIT_REFUSED = 1
EXIT_USAGE = 2
EXIT_UNREACHABLE = 3
EXIT_LOCAL = 4
EXIT_SIGNALS = {129: "SIGHUP", 130: "SIGINT", 143: "SIGTERM"}

PASSED_ON = (signal.SIGHUP, signal.SIGINT, signal.SIGTERM)

# The options both modules take, as AnsibleModule declares them.
COMMON_ARGUMENTS = dict(
    timeout=dict(type="float", default=10.0),
    vexoctl=dict(type="path"),
)


class Result(object):
    """One run of vexoctl: its exit status, its JSON document (None when it wrote none),
    its standard error."""

    def __init__(self, code, document, stderr):
        self.code = code
        self.document = document
        self.stderr = stderr

    def messages(self):
        """Standard error without vexoctl's prefix, one message a line."""
        prefix = "vexoctl: "
        return [line[len(prefix):] if line.startswith(prefix) else line
                for line in self.stderr.splitlines() if line.strip()]

    def message(self):
        return "; ".join(self.messages()) or "vexoctl ended with exit status %d" % self.code

    def unreachable(self):
        """The failure document's "error" when the agent could not be reached, else None."""
        if self.code != EXIT_UNREACHABLE or not isinstance(self.document, dict):
            return None
        error = self.document.get("error")
        return error if isinstance(error, dict) and "reason" in error else None


def find_vexoctl(module):
    """The vexoctl to run: the option's, or the one on PATH. Fails the module without one."""
    given = module.params.get("vexoctl")
    if given:
        return given
    found = module.get_bin_path("vexoctl", opt_dirs=["/usr/bin", "/usr/local/bin"])
    if not found:
        module.fail_json(msg="vexoctl is not on PATH: install the package vexo-tools, or name it in "
                             "the option vexoctl")
    return found


def check_timeout(module):
    timeout = module.params["timeout"]
    # vexoctl takes plain decimals from 0 (no limit) to 4294967.295.
    if timeout != timeout or timeout < 0 or timeout > 4294967.295:
        module.fail_json(msg="timeout: %r is not a number of seconds from 0 to 4294967.295" % timeout)
    return "%.3f" % timeout


def watched_output():
    """The module's standard output, to watch for its hanging up; None when it is closed."""
    try:
        os.fstat(1)
    except OSError:
        return None
    return 1


def run(module, arguments, stdin=None):
    """Runs vexoctl with the arguments (a list) and --json; its Result.

    While it runs, the signals above are passed on to it, and when the module's standard output
    hangs up (the connection to the controller is gone, with or without a terminal) it gets
    SIGTERM: either way vexoctl puts back what an import had changed, and is waited for."""
    command = [find_vexoctl(module)] + list(arguments) + ["--json", "--timeout", check_timeout(module)]
    try:
        process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
    except OSError as error:
        module.fail_json(msg="cannot run %s: %s" % (command[0], error))

    def pass_on(number, frame):
        try:
            process.send_signal(number)
        except OSError:
            pass

    previous = {}
    for number in PASSED_ON:
        previous[number] = signal.signal(number, pass_on)
    streams = {process.stdout.fileno(): [], process.stderr.fileno(): []}
    try:
        try:
            if stdin is not None:
                process.stdin.write(stdin.encode("utf-8"))
            process.stdin.close()
        except (IOError, OSError):
            pass  # vexoctl ended before reading it; its status tells why
        poller = select.poll()
        for fd in streams:
            poller.register(fd, select.POLLIN)
        watched = watched_output()
        if watched is not None:
            poller.register(watched, 0)  # only POLLHUP, POLLERR and POLLNVAL, always reported
        open_streams = set(streams)
        while open_streams:
            for fd, events in poller.poll():
                if fd == watched:
                    poller.unregister(fd)
                    watched = None
                    if not events & select.POLLNVAL:
                        pass_on(signal.SIGTERM, None)
                    continue
                data = os.read(fd, 65536)
                if data:
                    streams[fd].append(data)
                else:
                    poller.unregister(fd)
                    open_streams.discard(fd)
        process.wait()
    finally:
        for number, handler in previous.items():
            signal.signal(number, handler)
    stdout = b"".join(streams[process.stdout.fileno()]).decode("utf-8", "replace")
    stderr = b"".join(streams[process.stderr.fileno()]).decode("utf-8", "replace")
    process.stdout.close()
    process.stderr.close()
    try:
        document = json.loads(stdout) if stdout.strip() else None
    except ValueError:
        document = None
    return Result(process.returncode, document, stderr)


def fail_unreachable(module, result, **returns):
    """Fails the host with the reason vexoctl gives for an agent it could not reach."""
    error = result.unreachable()
    returns.update(reason=error["reason"], endpoint=error.get("endpoint"))
    if "account" in error:
        returns["account"] = error["account"]
    module.fail_json(msg=error.get("message") or result.message(), **returns)

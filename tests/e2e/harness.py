"""Runs vexoctl and vexo-agent-sim as processes on the build's endpoint.

The build passes the programs and the endpoint directory in the environment:
VEXOCTL, VEXO_AGENT_SIM, VEXO_PIPE_DIR.
"""

import json
import os
import re
import signal
import socket
import struct
import subprocess
import tempfile
import time
import unittest

VEXOCTL = os.environ.get("VEXOCTL", "vexoctl")
AGENT = os.environ.get("VEXO_AGENT_SIM", "vexo-agent-sim")
PIPE_DIR = os.environ.get("VEXO_PIPE_DIR", "/run/vexo")
ENDPOINT = os.path.join(PIPE_DIR, "vexoConfigPipe")
TRACE_CHANNEL = os.path.join(PIPE_DIR, "vexoDebugOutput")
SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

TIMEOUT = 30


def enum_members(enum_name):
    """(name, value) of every member of an enumeration, read from the public header."""
    with open(os.path.join(SOURCE_DIR, "include", "vexo", "vexo.h")) as header:
        text = header.read()
    body = re.search(r"enum %s VEXO_ENUM_BASE \{(.*?)\};" % enum_name, text, re.S).group(1)
    return [(name, int(value, 0)) for name, value in re.findall(r"(\w+) = (0x[0-9A-Fa-f]+|\d+)", body)]


def clear_endpoint():
    for path in (ENDPOINT, TRACE_CHANNEL):
        if os.path.lexists(path):
            os.unlink(path)


class Agent:
    """A vexo-agent-sim process; stopped with SIGTERM by stop() or the test's cleanup."""

    def __init__(self, *arguments, state=None):
        command = [AGENT, "--verbose"] + list(arguments)
        if state is not None:
            command += ["--state", state]
        self.log_file = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log_file, text=True)
        ready = self.process.stdout.readline()
        if "serving" not in ready:
            self.process.wait(TIMEOUT)
            raise RuntimeError("the agent did not start: %r %s" % (ready, self.log()))

    def log(self):
        """What the agent wrote on standard error so far: one line per request."""
        self.log_file.seek(0)
        return self.log_file.read()

    def requests(self):
        return [line for line in self.log().splitlines() if " -> " in line]

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(TIMEOUT)
        self.process.stdout.close()
        return code


def vexoctl(*arguments, stdin=None):
    return subprocess.run([VEXOCTL] + list(arguments), input=stdin, capture_output=True, text=True,
                          timeout=TIMEOUT)


class EndpointTest(unittest.TestCase):
    """A test on a clean endpoint; start_agent() starts an agent that stops with the test."""

    def setUp(self):
        clear_endpoint()
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def start_agent(self, *arguments, state=None):
        agent = Agent(*arguments, state=state)
        self.addCleanup(agent.log_file.close)
        self.addCleanup(agent.stop)
        return agent

    def ok(self, *arguments, stdin=None):
        """Runs vexoctl, expects exit status 0, returns standard output."""
        result = vexoctl(*arguments, stdin=stdin)
        self.assertEqual(result.returncode, 0, "vexoctl %s: %s" % (" ".join(arguments), result.stderr))
        return result.stdout

    def json(self, *arguments):
        return json.loads(self.ok(*(list(arguments) + ["--json"])))

    def fails(self, code, *arguments, stdin=None):
        """Runs vexoctl, expects the exit status, returns standard error."""
        result = vexoctl(*arguments, stdin=stdin)
        self.assertEqual(result.returncode, code,
                         "vexoctl %s: %s%s" % (" ".join(arguments), result.stdout, result.stderr))
        return result.stderr


# Requests on the wire, for talking to the agent directly.
GET, PUT = 0, 1


def request(item, direction, payload=b""):
    message = struct.pack("<iii", item, direction, len(payload)) + payload
    return message.ljust(20, b"\0")


def connect(timeout=5):
    """A connection to the agent; waits, as the library does, while every instance is busy."""
    deadline = time.monotonic() + 2
    while True:
        connection = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        connection.settimeout(timeout)
        try:
            connection.connect(ENDPOINT)
            return connection
        except BlockingIOError:
            connection.close()
            if time.monotonic() > deadline:
                raise
            time.sleep(0.002)


def exchange(connection, message):
    """Sends one request and returns (item, status, payload) of the answer and its size."""
    connection.send(message)
    answer = connection.recv(1 << 16)
    item, status, _reserved = struct.unpack("<iII", answer[:12])
    return item, status, answer[12:], len(answer)


def wait_until(condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out")
        time.sleep(0.01)

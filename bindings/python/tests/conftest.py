"""Fixtures: the reference agent (vexo-agent-sim) as a process on the build's
endpoint, a connection to it, and a scripted agent for answers the reference
agent never gives.

The build passes VEXO_LIBRARY, VEXO_AGENT_SIM and VEXO_PIPE_DIR in the
environment; the agent helpers are the end-to-end tests' own.
"""

import json
import os
import socket
import struct
import sys
import threading

import pytest

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

import harness  # noqa: E402
import vexo  # noqa: E402

# The state file's format: what the reference agent reads with --state.
STATE_FORMAT = "vexo-agent-sim-state/1"


@pytest.fixture
def start_agent():
    """start_agent(*arguments, state=None) starts a vexo-agent-sim that stops with the test."""
    agents = []

    def start(*arguments, state=None):
        harness.clear_endpoint()
        agent = harness.Agent(*arguments, state=state)
        agents.append(agent)
        return agent

    yield start
    for agent in agents:
        agent.stop()
        agent.log_file.close()


@pytest.fixture
def agent(start_agent):
    return start_agent()


@pytest.fixture
def connection(agent):
    with vexo.connect() as connection:
        yield connection


@pytest.fixture
def state_file(tmp_path):
    """write(document) puts a state document into a file and returns its path."""

    def write(**sections):
        path = tmp_path / "state.json"
        path.write_text(json.dumps(dict(format=STATE_FORMAT, **sections)), encoding="utf-8")
        return str(path)

    return write


def answer(item, status=0, payload=b""):
    """An answer on the wire: the 12-byte header, then the payload, at least 20 bytes."""
    return (struct.pack("<iII", item, status, 0) + payload).ljust(20, b"\0")


class ScriptedAgent:
    """Serves the endpoint on threads, one per client, answering each request
    with reply(item, direction, payload) -> bytes."""

    def __init__(self, reply):
        harness.clear_endpoint()
        self.reply = reply
        self.requests = []
        # Released once per answer that has gone out, or that found its client gone.
        self.answered = threading.Semaphore(0)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        self.server.bind(harness.ENDPOINT)
        self.server.listen(4)
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            try:
                client, _ = self.server.accept()
            except OSError:
                return
            threading.Thread(target=self._answer, args=(client,), daemon=True).start()

    def _answer(self, client):
        with client:
            while True:
                try:
                    message = client.recv(1 << 16)
                    if not message:
                        return
                    item, direction, length = struct.unpack_from("<iii", message)
                    payload = message[12 : 12 + length]
                    self.requests.append((item, direction, payload))
                    reply = self.reply(item, direction, payload)
                    try:
                        client.send(reply)
                    finally:
                        self.answered.release()
                except OSError:  # the client has gone
                    return

    def close(self):
        self.server.shutdown(socket.SHUT_RDWR)
        self.server.close()
        self.thread.join(harness.TIMEOUT)
        harness.clear_endpoint()


@pytest.fixture
def scripted_agent():
    """scripted_agent(reply) starts a ScriptedAgent that stops with the test."""
    agents = []

    def start(reply):
        agents.append(ScriptedAgent(reply))
        return agents[-1]

    yield start
    for agent in agents:
        agent.close()

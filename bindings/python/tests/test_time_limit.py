"""The exchange time limit: an agent that holds its answer until the client
has given up, a limit that ends the exchange with ConfigStatus.TIMEOUT, and
the next exchange that gets its own answer, never the late one."""

import math
import struct
import threading
import time

import pytest

import harness
import vexo
from conftest import answer
from vexo import AgentError, ConfigStatus

LIMIT = 0.2
# How far beyond the limit a cut exchange may end: far more than the package
# takes, far less than the agent holds an answer that is never let go.
GENEROUS_OVERSHOOT = 10

DUSK, ERROR_STRING, LAST_CYCLE = 5, 18, 27
GET, PUT = 0, 1


@pytest.fixture(autouse=True)
def no_limit_after_the_test():
    yield
    vexo.set_exchange_timeout(None)


def utf16(text):
    return text.encode("utf-16-le").ljust(4084, b"\0")


def cycle(wake_duration):
    return struct.pack("<qqi", 0, 0, wake_duration).ljust(904, b"\0")


# (method, arguments, item, direction, late answer's payload, prompt answer's payload,
#  what the prompt answer reads as: a cycle by its wake duration)
FORMS = [
    ("get_dusk_minutes", (), DUSK, GET, struct.pack("<I", 1111), struct.pack("<I", 2222), 2222),
    ("get_last_cycle", (), LAST_CYCLE, GET, cycle(11), cycle(22), 22),
    ("get_error_string_by_code", (1020,), ERROR_STRING, GET, utf16("late"), utf16("prompt"), "prompt"),
    ("set_dusk_minutes", (1300,), DUSK, PUT, b"", b"", None),
]


class LateAgent:
    """An agent whose first answer to the item is held until let_go() (or for
    harness.TIMEOUT, so that a client that never gives up fails its test
    rather than hanging it); the others come at once."""

    def __init__(self, scripted_agent, item, direction, late, prompt):
        self.arrived, self.released = threading.Event(), threading.Event()

        def reply(asked, way, payload):
            assert (asked, way) == (item, direction)
            if not self.arrived.is_set():
                self.arrived.set()
                self.released.wait(harness.TIMEOUT)
                return answer(item, 0, late)
            return answer(item, 0, prompt)

        self.agent = scripted_agent(reply)

    def let_go(self):
        """The held answer goes out; returns once the agent has sent it, or found
        its client gone."""
        self.released.set()
        assert self.agent.answered.acquire(timeout=harness.TIMEOUT), "the held answer never went"


@pytest.fixture
def late_agent(scripted_agent):
    """late_agent(item, direction, late payload, prompt payload): a LateAgent
    that lets its answer go at the latest when the test ends."""
    agents = []

    def start(*arguments):
        agents.append(LateAgent(scripted_agent, *arguments))
        return agents[-1]

    yield start
    for agent in agents:
        agent.released.set()


@pytest.mark.parametrize("method, arguments, item, direction, late, prompt, reading", FORMS,
                         ids=[f[0] for f in FORMS])
def test_a_late_answer_times_out_and_is_never_taken_for_the_next(
        late_agent, method, arguments, item, direction, late, prompt, reading):
    agent = late_agent(item, direction, late, prompt)
    vexo.set_exchange_timeout(LIMIT)
    with vexo.connect() as connection:
        started = time.monotonic()
        with pytest.raises(AgentError) as raised:
            getattr(connection, method)(*arguments)
        # It gave up without waiting for the answer, which is still held.
        assert time.monotonic() - started < LIMIT + GENEROUS_OVERSHOOT
        assert agent.arrived.is_set() and not agent.released.is_set()
        assert raised.value.status is ConfigStatus.TIMEOUT
        assert raised.value.operation == method
        assert isinstance(raised.value, TimeoutError) and isinstance(raised.value, vexo.AgentTimeoutError)
        agent.let_go()
        value = getattr(connection, method)(*arguments)
        assert (value.wake_duration if isinstance(value, vexo.CycleData) else value) == reading


def test_without_a_limit_the_late_answer_is_the_answer(late_agent):
    agent = late_agent(DUSK, GET, struct.pack("<I", 1111), struct.pack("<I", 2222))
    assert vexo.get_exchange_timeout() is None
    # The answer goes once the agent has held the request: the exchange waits for it.
    releaser = threading.Thread(target=lambda: agent.arrived.wait(harness.TIMEOUT) and agent.released.set())
    releaser.start()
    with vexo.connect() as connection:
        assert connection.get_dusk_minutes() == 1111
        assert agent.arrived.is_set() and agent.released.is_set()
    releaser.join(harness.TIMEOUT)


@pytest.mark.parametrize("seconds, reads", [
    (0.2, 0.2), (3, 3.0), (0.07, 0.07), (0.0001, 0.001), (1e-300, 0.001), (5e-324, 0.001),
    (2.0005, 2.001), (None, None), (4294967.295, 4294967.295),
], ids=lambda value: repr(value))
def test_the_limit_reads_back_as_set(seconds, reads):
    vexo.set_exchange_timeout(seconds)
    assert vexo.get_exchange_timeout() == reads


@pytest.mark.parametrize("seconds, error", [
    (0, ValueError), (0.0, ValueError), (-0.0, ValueError), (-1, ValueError), (-1e-9, ValueError),
    (math.nan, ValueError), (math.inf, ValueError), (-math.inf, ValueError),
    (4294967.296, ValueError), ("1", TypeError), (True, TypeError),
], ids=lambda value: repr(value))
def test_a_limit_that_is_no_duration_is_refused(seconds, error):
    with pytest.raises(error, match="seconds"):
        vexo.set_exchange_timeout(seconds)

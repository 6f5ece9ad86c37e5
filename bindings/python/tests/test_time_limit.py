"""The exchange time limit: an agent that answers late, a limit that ends the
exchange with ConfigStatus.TIMEOUT, and the next exchange that gets its own
answer, never the late one."""

import math
import struct
import threading
import time

import pytest

import vexo
from conftest import answer
from vexo import AgentError, ConfigStatus

LATE = 1.5  # seconds the agent takes for the first request of an item
LIMIT = 0.2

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


@pytest.fixture
def late_agent(scripted_agent):
    """late_agent(item, direction, late payload, prompt payload): an agent whose first
    answer to the item comes LATE seconds after the request, the others at once."""

    def start(item, direction, late, prompt):
        first = threading.Event()

        def reply(asked, way, payload):
            assert (asked, way) == (item, direction)
            if not first.is_set():
                first.set()
                time.sleep(LATE)
                return answer(item, 0, late)
            return answer(item, 0, prompt)

        return scripted_agent(reply)

    return start


@pytest.mark.parametrize("method, arguments, item, direction, late, prompt, reading", FORMS,
                         ids=[f[0] for f in FORMS])
def test_a_late_answer_times_out_and_is_never_taken_for_the_next(
        late_agent, method, arguments, item, direction, late, prompt, reading):
    late_agent(item, direction, late, prompt)
    vexo.set_exchange_timeout(LIMIT)
    with vexo.connect() as connection:
        started = time.monotonic()
        with pytest.raises(AgentError) as raised:
            getattr(connection, method)(*arguments)
        assert time.monotonic() - started < 1.0
        assert raised.value.status is ConfigStatus.TIMEOUT
        assert raised.value.operation == method
        assert isinstance(raised.value, TimeoutError) and isinstance(raised.value, vexo.AgentTimeoutError)
        time.sleep(LATE)  # the late answer has come by now
        value = getattr(connection, method)(*arguments)
        assert (value.wake_duration if isinstance(value, vexo.CycleData) else value) == reading


def test_without_a_limit_the_late_answer_is_the_answer(late_agent):
    late_agent(DUSK, GET, struct.pack("<I", 1111), struct.pack("<I", 2222))
    assert vexo.get_exchange_timeout() is None
    with vexo.connect() as connection:
        started = time.monotonic()
        assert connection.get_dusk_minutes() == 1111
        assert time.monotonic() - started >= LATE * 0.9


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

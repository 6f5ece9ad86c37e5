"""Processes: a forked child starts with no connection and opens its own,
while the parent's threads exchange and connect; the package's errors cross
process boundaries (pickle, copy, a multiprocessing pool)."""

import copy
import multiprocessing
import os
import pickle
import signal
import struct
import threading
import time

import pytest

import harness
import vexo
from conftest import answer
from vexo import AgentError, ConfigStatus, ConnectError, LibraryError, _native

pytestmark = pytest.mark.skipif(not hasattr(os, "fork"), reason="POSIX fork")

CHILDREN = 8
CHILD_READS = 400


def wait_for(child, seconds=harness.TIMEOUT):
    """The exit status of a child; a child still running after `seconds` is
    killed and counts as hung."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pid, status = os.waitpid(child, os.WNOHANG)
        if pid == child:
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.01)
    os.kill(child, signal.SIGKILL)
    os.waitpid(child, 0)
    return "hung"


def fork(child_body):
    """Forks a child that runs child_body() and exits with its result (0 for
    success), 99 on an exception."""
    pid = os.fork()
    if pid == 0:
        code = 99
        try:
            code = child_body()
        finally:
            os._exit(code)
    return pid


def child_reads_on_its_own_connection(inherited, dawn):
    """In the child: the parent's connection is closed, the library has no
    client, and a connection of its own reads its own answers."""
    if not inherited.closed or vexo.get_number_of_clients() != 0:
        return 1
    try:
        inherited.get_dawn_minutes()
        return 2
    except ValueError as error:
        if "parent" not in str(error):
            return 3
    inherited.close()  # does nothing in the child
    with vexo.connect() as own:
        if vexo.get_number_of_clients() != 1:
            return 4
        for _ in range(CHILD_READS):
            if own.get_dawn_minutes() != dawn:
                return 5
    return 0 if vexo.get_number_of_clients() == 0 else 6


class Repeat(threading.Thread):
    """Runs step() until stopped; keeps the first failure and counts the rounds."""

    def __init__(self, step):
        super().__init__(daemon=True)
        self.step, self.rounds, self.failure = step, 0, None
        self.stopping = threading.Event()

    def run(self):
        try:
            while not self.stopping.is_set():
                self.step()
                self.rounds += 1
        except BaseException as failure:  # reported by the test
            self.failure = failure

    def stop(self):
        self.stopping.set()
        self.join(harness.TIMEOUT)
        assert not self.is_alive()
        assert self.failure is None
        assert self.rounds > 0


@pytest.fixture
def many_clients(start_agent):
    return start_agent("--instances", "16")


def test_fork_with_a_connection_open_and_a_thread_exchanging(many_clients):
    with vexo.connect() as parent:
        dusk, dawn = parent.get_dusk_minutes(), parent.get_dawn_minutes()
        assert dusk != dawn

        def read():
            assert parent.get_dusk_minutes() == dusk

        reader = Repeat(read)
        reader.start()
        children = [fork(lambda: child_reads_on_its_own_connection(parent, dawn))
                    for _ in range(CHILDREN)]
        statuses = [wait_for(child) for child in children]
        reader.stop()
        assert statuses == [0] * CHILDREN
        assert vexo.get_number_of_clients() == 1
        assert parent.get_dusk_minutes() == dusk  # the parent's connection is unharmed
    assert vexo.get_number_of_clients() == 0


def test_fork_while_another_thread_connects_and_closes(many_clients):
    def connect_read_close():
        with vexo.connect() as connection:
            assert connection.get_dusk_minutes() == 22 * 60

    churner = Repeat(connect_read_close)
    churner.start()
    dawn_reader = vexo.connect()
    dawn = dawn_reader.get_dawn_minutes()
    children = []
    for _ in range(CHILDREN):
        children.append(fork(lambda: child_reads_on_its_own_connection(dawn_reader, dawn)))
        time.sleep(0.01)
    statuses = [wait_for(child) for child in children]
    churner.stop()
    dawn_reader.close()
    assert statuses == [0] * CHILDREN  # none hung on the package's lock, none read another's answer
    assert vexo.get_number_of_clients() == 0


def test_threads_that_fork_at_once_while_another_exchanges(many_clients):
    with vexo.connect() as parent:
        dusk, dawn = parent.get_dusk_minutes(), parent.get_dawn_minutes()

        def read():
            assert parent.get_dusk_minutes() == dusk

        reader = Repeat(read)
        reader.start()
        statuses = []

        def forker():
            children = [fork(lambda: child_reads_on_its_own_connection(parent, dawn))
                        for _ in range(CHILDREN // 2)]
            statuses.extend(wait_for(child) for child in children)

        forkers = [threading.Thread(target=forker) for _ in range(3)]
        for thread in forkers:
            thread.start()
        for thread in forkers:
            thread.join(harness.TIMEOUT)
        reader.stop()
        assert statuses == [0] * (3 * (CHILDREN // 2))


def test_fork_without_a_connection_leaves_the_child_free_to_connect(agent):
    def child():
        with vexo.connect() as own:
            return 0 if own.get_enable_state() is True else 1

    assert wait_for(fork(child)) == 0
    with vexo.connect() as connection:  # the parent goes on as before
        assert connection.get_enable_state() is True


@pytest.mark.parametrize("library_forks_cleanly", [True, False],
                         ids=["the library keeps the child off", "the package waits"])
def test_a_fork_during_an_exchange(scripted_agent, monkeypatch, library_forks_cleanly):
    """A library that keeps a forked child off the parent's connection lets the
    fork go at once; with one that does not, the fork waits for the exchange.
    The agent holds its answer until the test lets it go: while the fork
    waits, or after it."""
    _native.library()
    assert _native.forks_cleanly()  # this build's library keeps the child off
    monkeypatch.setattr(_native, "forks_cleanly", lambda: library_forks_cleanly)
    arrived, released = threading.Event(), threading.Event()

    def held(item, direction, payload):
        arrived.set()
        released.wait(harness.TIMEOUT)
        return answer(item, 0, struct.pack("<I", 777))

    scripted_agent(held)
    exchanges = vexo.connection._exchanges

    def let_go_once_the_fork_waits():
        harness.wait_until(lambda: exchanges.forking)
        released.set()

    with vexo.connect() as connection:
        read = []
        thread = threading.Thread(target=lambda: read.append(connection.get_dusk_minutes()))
        thread.start()
        assert arrived.wait(harness.TIMEOUT)
        releaser = threading.Thread(target=let_go_once_the_fork_waits)
        if not library_forks_cleanly:
            releaser.start()
        child = fork(lambda: 0 if vexo.get_number_of_clients() == 0 else 1)
        forked_while_held = not released.is_set()
        released.set()
        thread.join(harness.TIMEOUT)
        if releaser.ident is not None:
            releaser.join(harness.TIMEOUT)
        assert wait_for(child) == 0
    assert read == [777]
    assert forked_while_held is library_forks_cleanly


ERRORS = [
    AgentError("get_dusk_minutes", 9),
    AgentError("get_enable_state", 1, 2),
    AgentError("set_dusk_minutes", 99),
    AgentError("get_last_cycle", 7),
    AgentError("get_dusk_minutes", 6),
    ConnectError(4),
    ConnectError(5),
    LibraryError("VEXO_LIBRARY=/x: no such file"),
]
ATTRIBUTES = ("operation", "status", "value", "result", "args")


@pytest.mark.parametrize("error", ERRORS, ids=[repr(e.args[0])[:40] for e in ERRORS])
@pytest.mark.parametrize("duplicate", [lambda e: pickle.loads(pickle.dumps(e)), copy.copy,
                                       copy.deepcopy], ids=["pickle", "copy", "deepcopy"])
def test_errors_pickle_and_copy_with_their_attributes(error, duplicate):
    twin = duplicate(error)
    assert type(twin) is type(error)
    assert str(twin) == str(error)
    for name in ATTRIBUTES:
        if hasattr(error, name):
            assert getattr(twin, name) == getattr(error, name)
            assert type(getattr(twin, name)) is type(getattr(error, name))


def read_dusk(_):
    with vexo.connect() as connection:
        return connection.get_dusk_minutes()


def use_endpoint_directory(directory):
    """A spawned worker imports the tests' harness anew, which picks a
    directory of its own: the worker takes the parent's."""
    os.environ["VEXO_PIPE_DIR"] = directory


@pytest.mark.parametrize("start_method", ["fork", "spawn"])
def test_a_refusal_in_a_pool_worker_reaches_the_parent(start_agent, start_method):
    start_agent("--refuse", "dusk_minutes=INVALID_DATA")
    with vexo.connect():  # forked workers start with this connection open
        with multiprocessing.get_context(start_method).Pool(
                2, initializer=use_endpoint_directory, initargs=(harness.PIPE_DIR,)) as pool:
            result = pool.map_async(read_dusk, range(4))
            with pytest.raises(AgentError) as raised:
                result.get(harness.TIMEOUT)
    assert raised.value.status is ConfigStatus.INVALID_DATA
    assert raised.value.operation == "get_dusk_minutes"


# (status, the error's class, the built-in class it also is)
KINDS = [
    (ConfigStatus.TIMEOUT, vexo.AgentTimeoutError, TimeoutError),
    (ConfigStatus.PIPE_BROKEN, vexo.AgentPipeError, ConnectionError),
    (ConfigStatus.UNABLE_TO_OPEN_PIPE, vexo.AgentPipeError, ConnectionError),
    (ConfigStatus.PIPE_BUSY, vexo.AgentPipeError, ConnectionError),
    (ConfigStatus.FAILED, AgentError, None),
    (ConfigStatus.INVALID_DATA, AgentError, None),
    (99, AgentError, None),
]


@pytest.mark.parametrize("status, kind, built_in", KINDS, ids=[str(k[0]) for k in KINDS])
def test_an_agent_error_is_of_its_statuss_kind(status, kind, built_in):
    error = AgentError("get_dusk_minutes", status)
    assert type(error) is kind and isinstance(error, AgentError) and error.status == status
    assert str(error).startswith("get_dusk_minutes: ")
    assert str(error) == error.args[0] and len(error.args) == 1
    if built_in is not None:
        assert isinstance(error, built_in)
        assert error.errno is None  # no errno of the operating system
    else:
        assert not isinstance(error, (TimeoutError, ConnectionError))

"""Connecting and disconnecting: the context manager, sharing, a missing or
vanished agent, and use from several threads."""

import copy
import gc
import os
import pickle
import struct
import subprocess
import sys
import threading

import pytest

import harness
import vexo
from conftest import answer
from vexo import AgentError, ConfigStatus, ConnectError


def test_with_block_pairs_connect_and_disconnect(agent):
    assert vexo.get_number_of_clients() == 0
    with vexo.connect() as connection:
        assert isinstance(connection, vexo.Connection)
        assert vexo.get_number_of_clients() == 1
        assert not connection.closed
    assert connection.closed
    assert vexo.get_number_of_clients() == 0


def test_with_block_disconnects_on_an_exception(agent):
    with pytest.raises(KeyError):
        with vexo.connect():
            raise KeyError("inside")
    assert vexo.get_number_of_clients() == 0


def test_close_disconnects_once(agent):
    with vexo.connect() as connection:
        connection.close()
        connection.close()
    # A second disconnect would have wrapped the library's count below 0.
    assert vexo.get_number_of_clients() == 0
    assert repr(connection) == "<vexo.Connection closed>"


def test_connections_share_the_pipe(agent):
    first = vexo.Connection()
    second = vexo.connect()
    assert vexo.get_number_of_clients() == 2
    first.close()
    assert second.get_dusk_minutes() == 22 * 60  # the pipe stays open for the other
    second.close()
    assert vexo.get_number_of_clients() == 0
    assert len(agent.requests()) == 1


def test_missing_agent_raises_connect_error():
    harness.clear_endpoint()
    with pytest.raises(ConnectionError) as raised:  # the built-in one catches it
        vexo.connect()
    assert isinstance(raised.value, ConnectError) and isinstance(raised.value, vexo.VexoError)
    assert raised.value.result is ConfigStatus.PIPE_BUSY
    message = str(raised.value)
    assert message.startswith("cannot connect to the agent: VEXO_CONFIG_STATUS_PIPE_BUSY (4): ")
    for hint in ("nothing could be opened at %s (from VEXO_PIPE_DIR)" % harness.ENDPOINT,
                 "the agent is running", "VEXO_AGENT_ACCOUNTS"):
        assert hint in message
    assert vexo.get_number_of_clients() == 0


def test_an_agent_under_an_untrusted_account_is_refused(agent, monkeypatch):
    monkeypatch.setenv("VEXO_AGENT_ACCOUNTS", "nobody")  # read at each opening connect
    with pytest.raises(ConnectionError) as raised:
        vexo.connect()
    assert raised.value.result is ConfigStatus.PIPE_BUSY
    assert "the account it runs under is trusted (VEXO_AGENT_ACCOUNTS)" in str(raised.value)
    assert agent.requests() == []  # nothing was sent
    monkeypatch.delenv("VEXO_AGENT_ACCOUNTS")
    with vexo.connect() as connection:  # the caller's own account is trusted by default
        assert connection.get_enable_state() is True


def test_agent_gone_fails_the_exchange(agent):
    with vexo.connect() as connection:
        agent.stop()
        # The exchange that meets the broken pipe, and the next, which finds no endpoint.
        for exchange in ("broken", "absent"):
            with pytest.raises(ConnectionError) as raised:
                connection.get_dusk_minutes()
            assert isinstance(raised.value, vexo.AgentPipeError), exchange
            assert raised.value.status is ConfigStatus.FAILED, exchange


DUSK, DAWN = 5, 6

# What the agent does with a get of the dusk minutes, in turn, and the error it raises.
FAILED_EXCHANGES = [
    ("closes the pipe", harness.Vanish(still_listening=True), vexo.AgentPipeError),
    ("answers for another item", harness.Raw(answer(DAWN, 0, struct.pack("<I", 390))), AgentError),
    ("closes the pipe again", harness.Vanish(still_listening=True), vexo.AgentPipeError),
    ("answers FAILED", (int(ConfigStatus.FAILED), b""), AgentError),
]


def test_a_pipe_the_agent_closes_mid_exchange_raises_a_connection_error():
    harness.clear_endpoint()
    replies = iter([reply for _, reply, _ in FAILED_EXCHANGES] + [struct.pack("<I", 1320)])
    agent = harness.ScriptedAgent({DUSK: lambda item, direction, payload: next(replies)})
    try:
        with vexo.connect() as connection:
            for what, _, kind in FAILED_EXCHANGES:
                with pytest.raises(AgentError) as raised:
                    connection.get_dusk_minutes()
                assert type(raised.value) is kind, what
                assert raised.value.status is ConfigStatus.FAILED, what
                assert raised.value.operation == "get_dusk_minutes"
            assert connection.get_dusk_minutes() == 1320  # each exchange has its own answer
        assert agent.connections == 3
    finally:
        agent.stop()


def test_unclosed_connection_disconnects_when_collected(agent):
    connection = vexo.connect()
    assert vexo.get_number_of_clients() == 1
    with pytest.warns(ResourceWarning, match="unclosed vexo.Connection"):
        del connection
        gc.collect()
    assert vexo.get_number_of_clients() == 0


def test_threads_connect_and_exchange_at_once(agent):
    shared = vexo.connect()
    failures = []
    start = threading.Barrier(8)

    def client(number):
        try:
            start.wait()
            for _ in range(25):
                with vexo.connect() as own:
                    assert own.get_dusk_minutes() == 22 * 60
                    assert shared.get_name_string_of_vexo_state(number % 5)
                    assert own.get_last_cycle().wake_duration == 95
        except Exception as failure:  # reported by the main thread
            failures.append(failure)

    threads = [threading.Thread(target=client, args=(n,)) for n in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(harness.TIMEOUT)
    assert failures == []
    assert vexo.get_number_of_clients() == 1
    shared.close()
    assert vexo.get_number_of_clients() == 0
    assert len(agent.requests()) == 8 * 25 * 3


BUILT_IN_PROBE = """
import vexo
try:
    vexo.connect()
except vexo.ConnectError as error:
    print(error)
"""


def test_connect_error_names_the_built_in_directory_without_vexo_pipe_dir():
    # The build tree's library, whose built-in directory is the build's; an
    # agent that may serve there is refused, so that nothing is sent to it.
    variables = {k: v for k, v in os.environ.items() if k != "VEXO_PIPE_DIR"}
    variables.update(VEXO_LIBRARY=os.environ["VEXO_TEST_LIBRARY"], VEXO_AGENT_ACCOUNTS="nobody")
    result = subprocess.run([sys.executable, "-c", BUILT_IN_PROBE], env=variables,
                            capture_output=True, text=True, timeout=harness.TIMEOUT)
    assert result.returncode == 0, result.stderr
    endpoint = os.path.join(os.environ["VEXO_TEST_BUILT_IN_DIR"], "vexoConfigPipe")
    assert "nothing could be opened at %s (the library's built-in directory)" % endpoint in result.stdout


@pytest.mark.parametrize("duplicate", [copy.copy, copy.deepcopy, pickle.dumps,
                                       lambda c: pickle.dumps(c, protocol=0)],
                         ids=["copy", "deepcopy", "pickle", "pickle protocol 0"])
def test_a_connection_is_neither_copied_nor_pickled(agent, duplicate):
    with vexo.connect() as connection:
        with pytest.raises(TypeError, match="a vexo.Connection cannot be copied or pickled: it stands "
                                            "for this process's connection to the agent"):
            duplicate(connection)
        assert connection.get_dusk_minutes() == 22 * 60
    assert vexo.get_number_of_clients() == 0

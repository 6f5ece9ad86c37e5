"""A signal whose handler raises (Ctrl+C's KeyboardInterrupt among them) ends
an operation that waits for a stalled agent, with no time limit or with a
long one; the connection is stale then, and the next operation gets its own
answer, never the stalled one's. A handler that returns lets the wait go on.

The caller is a process of its own that gets a real signal once the agent
has its request (or once it waits behind another thread's stalled request)."""

import os
import signal
import struct
import subprocess
import sys
import threading

import pytest

import harness
from conftest import answer

DUSK = 5
STALLED, PROMPT = 1111, 2222

CALLER = r"""
import signal, sys, threading, time
import vexo

how, limit = sys.argv[1], float(sys.argv[2])

class Stop(Exception):
    pass

def stop(signum, frame):
    raise Stop("handler of signal %d" % signum)

handled = []
# Python's own Ctrl+C handler, also where the caller was started with SIGINT
# ignored (as a background job of a shell is), which Python then keeps.
signal.signal(signal.SIGINT, signal.default_int_handler)
signal.signal(signal.SIGUSR1, stop)
signal.signal(signal.SIGUSR2, lambda signum, frame: handled.append(signum))
if limit:
    vexo.set_exchange_timeout(limit)
connection = vexo.connect()
if how == "queued":  # another thread's exchange holds the pipe; this one waits for its turn
    threading.Thread(target=lambda: connection.get_dusk_minutes(), daemon=True).start()
print("calling", flush=True)
try:
    print("read", connection.get_dusk_minutes(), flush=True)
except BaseException as raised:
    print("raised", type(raised).__name__, flush=True)
print("handled", handled, flush=True)
sys.stdin.readline()  # the stalled answer has been sent by now
print("next", connection.get_dusk_minutes(), flush=True)
"""


class StalledAgent:
    """Holds its first answer until released; answers the later ones at once."""

    def __init__(self, scripted_agent):
        self.asked = threading.Event()
        self.released = threading.Event()
        self.sent = threading.Event()
        self.count = 0
        scripted_agent(self.reply)

    def reply(self, item, direction, payload):
        self.count += 1
        if self.count > 1:
            return answer(DUSK, 0, struct.pack("<I", PROMPT))
        self.asked.set()
        self.released.wait(harness.TIMEOUT)
        try:
            return answer(DUSK, 0, struct.pack("<I", STALLED))
        finally:
            self.sent.set()


def line(process):
    text = process.stdout.readline()
    assert text, "the caller ended: %s" % process.stderr.read()
    return text.split()


# The system calls in which a thread waits for the agent or for its turn.
WAITS = {"7", "202", "271", "47", "45"}  # poll, futex, ppoll, recvmsg, recvfrom (x86-64)


def wait_until_waiting(process):
    """Until the caller's main thread waits in a system call: the queued call
    has begun to wait for its turn (the other thread, in its own stalled call,
    holds neither the interpreter nor the main thread otherwise)."""
    path = "/proc/%d/task/%d/syscall" % (process.pid, process.pid)

    def waiting():
        with open(path) as status:
            return status.read().split()[0] in WAITS

    harness.wait_until(waiting)


# (how the caller waits, its time limit, the signal, what the waiting call does)
CASES = [
    ("own", 0, signal.SIGINT, ["raised", "KeyboardInterrupt"]),
    ("own", 0, signal.SIGUSR1, ["raised", "Stop"]),
    ("own", 60, signal.SIGINT, ["raised", "KeyboardInterrupt"]),
    ("queued", 0, signal.SIGINT, ["raised", "KeyboardInterrupt"]),
    ("own", 0, signal.SIGUSR2, ["read", str(STALLED)]),
]


@pytest.mark.parametrize("how, limit, signum, ends", CASES,
                         ids=["%s-limit%s-%s" % (c[0], c[1], signal.Signals(c[2]).name) for c in CASES])
def test_a_signal_that_raises_ends_the_wait_and_the_next_call_gets_its_own_answer(
        scripted_agent, how, limit, signum, ends):
    agent = StalledAgent(scripted_agent)
    caller = subprocess.Popen([sys.executable, "-c", CALLER, how, str(limit)], env=os.environ,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True)
    try:
        assert line(caller) == ["calling"]
        assert agent.asked.wait(harness.TIMEOUT)
        if how == "queued":
            wait_until_waiting(caller)
        os.kill(caller.pid, signum)
        if ends[0] == "read":  # the handler returned: the call still waits for its answer
            agent.released.set()
        assert line(caller) == ends
        assert line(caller) == ["handled", "[%d]" % signum if signum == signal.SIGUSR2 else "[]"]
        agent.released.set()
        assert agent.sent.wait(harness.TIMEOUT)
        caller.stdin.write("\n")
        caller.stdin.flush()
        assert line(caller) == ["next", str(PROMPT)]
        assert caller.wait(harness.TIMEOUT) == 0, caller.stderr.read()
    finally:
        agent.released.set()
        caller.kill()
        caller.wait()
        caller.stdout.close()
        caller.stderr.close()
        caller.stdin.close()

"""The example script, run by this interpreter against the reference agent."""

import os
import subprocess
import sys

import harness
from conftest import SOURCE_DIR

EXAMPLE = os.path.join(SOURCE_DIR, "examples", "python", "print_last_cycle.py")


def run_example():
    return subprocess.run([sys.executable, EXAMPLE], capture_output=True, text=True, timeout=60)


def test_example_prints_the_wake_reason(agent):
    result = run_example()
    assert result.returncode == 0, result.stderr
    assert result.stdout == "awake for 95 s, wake reason: The agent's wake timer\n"


def test_example_without_agent_says_so():
    harness.clear_endpoint()
    result = run_example()
    assert result.returncode == 1
    assert result.stderr.startswith("cannot connect to the agent: VEXO_CONFIG_STATUS_PIPE_BUSY (4): ")
    assert result.stderr.count("\n") == 1

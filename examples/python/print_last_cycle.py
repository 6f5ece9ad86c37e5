"""Connects to the agent, reads the last sleep/wake cycle and prints why the
platform woke, in the agent's words.

Needs the package (pip install vexo-agent-connect) and the agent's client
library: set VEXO_LIBRARY to its path unless the system finds it by name.
"""

import sys

import vexo


def main() -> int:
    try:
        with vexo.connect() as agent:
            cycle = agent.get_last_cycle()
            reason = agent.get_name_string_of_wake_reason(cycle.wake_reason)
    except vexo.VexoError as error:  # no library, no agent, or a refusal
        print(error, file=sys.stderr)
        return 1
    print("awake for %d s, wake reason: %s" % (cycle.wake_duration, reason))
    return 0


if __name__ == "__main__":
    sys.exit(main())

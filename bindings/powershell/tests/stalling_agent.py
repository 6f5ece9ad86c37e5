#!/usr/bin/env python3
"""An agent that takes connections and never answers: stalling_agent.py DIR.

Listens on DIR/vexoConfigPipe as the reference agent does (SOCK_SEQPACKET),
prints "serving PATH" once clients can connect, holds every connection open
and reads its requests without answering, until SIGTERM or its standard
input closes."""
import os
import signal
import socket
import sys
import threading

endpoint = os.path.join(sys.argv[1], "vexoConfigPipe")
listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
listener.bind(endpoint)
listener.listen(8)
held = []


def accept():
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        held.append(connection)


threading.Thread(target=accept, daemon=True).start()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
print("serving " + endpoint, flush=True)
try:
    sys.stdin.read()
finally:
    os.unlink(endpoint)

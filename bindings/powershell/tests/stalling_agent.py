#!/usr/bin/env python3
"""An agent that stalls: stalling_agent.py DIR [--forward UPSTREAM --hold ITEM]

Listens on DIR/vexoConfigPipe as the reference agent does (SOCK_SEQPACKET)
and prints "serving PATH" once clients can connect. Alone, it holds every
connection open and answers nothing. With --forward, it passes every
request to the agent serving UPSTREAM/vexoConfigPipe and its answer back,
except the first PUT of ITEM, which it neither passes on nor answers (and
prints "held ITEM"). Ends on SIGTERM or when its standard input closes."""
import argparse
import os
import signal
import socket
import struct
import sys
import threading

PUT = 1

parser = argparse.ArgumentParser()
parser.add_argument("directory")
parser.add_argument("--forward")
parser.add_argument("--hold", type=int)
options = parser.parse_args()

endpoint = os.path.join(options.directory, "vexoConfigPipe")
listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
listener.bind(endpoint)
listener.listen(8)
held = []
held_once = threading.Lock()


def forward(client):
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    upstream.connect(os.path.join(options.forward, "vexoConfigPipe"))
    with client, upstream:
        while True:
            try:
                request = client.recv(1 << 16)
            except OSError:
                return
            if not request:
                return
            item, direction, _ = struct.unpack("<iii", request[:12])
            if direction == PUT and item == options.hold and held_once.acquire(blocking=False):
                print("held %d" % item, flush=True)
                held.append(client.dup())
                return
            upstream.send(request)
            client.send(upstream.recv(1 << 16))


def accept():
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        if options.forward:
            threading.Thread(target=forward, args=(connection,), daemon=True).start()
        else:
            held.append(connection)


threading.Thread(target=accept, daemon=True).start()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
print("serving " + endpoint, flush=True)
try:
    sys.stdin.read()
finally:
    os.unlink(endpoint)

"""An agent for the fleet test that holds one put until it is let go: it serves the day-time
sleep, dusk and dawn (items 3, 5, 6) with a state, and the first put of dawn waits until a
writer opens the FIFO `release`, after it has created the file `holding`.

Usage: held_agent.py ENDPOINT DIRECTORY
"""

import os
import socket
import struct
import sys
import threading

GET, PUT = 0, 1
OK, INVALID_ID = 0, 8
HELD_ITEM = 6


def main(endpoint, directory):
    state = {3: 900, 5: 1320, 6: 390}
    lock = threading.Lock()
    held = threading.Event()  # set once the held put has been let go
    release = os.path.join(directory, "release")
    if not os.path.exists(release):
        os.mkfifo(release)

    def answer(message):
        item, direction, length = struct.unpack("<iii", message[:12])
        payload = message[12:12 + length]
        if item not in state:
            return struct.pack("<iII", item, INVALID_ID, 0).ljust(20, b"\0")
        if direction == PUT:
            if item == HELD_ITEM and not held.is_set():
                open(os.path.join(directory, "holding"), "w").close()
                with open(release):  # blocks until the test opens it for writing
                    pass
                held.set()
            with lock:
                state[item] = struct.unpack("<I", payload[:4])[0]
            return struct.pack("<iII", item, OK, 0).ljust(20, b"\0")
        with lock:
            value = state[item]
        return struct.pack("<iIII", item, OK, 0, value).ljust(20, b"\0")

    def serve(connection):
        with connection:
            while True:
                try:
                    message = connection.recv(1 << 16)
                    if not message:
                        return
                    connection.send(answer(message))
                except OSError:
                    return

    listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    if os.path.lexists(endpoint):
        os.unlink(endpoint)
    listener.bind(endpoint)
    os.chmod(endpoint, 0o666)
    listener.listen(8)
    print("serving", flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

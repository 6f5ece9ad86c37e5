"""Runs vexoctl and vexo-agent-sim as processes on an endpoint of the test's own.

The build passes the programs, its endpoint directory and the folder of the
manual pages and completion scripts in the environment: VEXOCTL,
VEXO_AGENT_SIM, VEXO_BUILT_IN_PIPE_DIR, VEXO_TOOL_FILES. Each test program
serves and reaches the agent in a directory of its own, named to vexoctl and
the agents in VEXO_PIPE_DIR, so that test programs run side by side.
"""

import atexit
import codecs
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time
import unittest

import jsonschema

VEXOCTL = os.environ.get("VEXOCTL", "vexoctl")
AGENT = os.environ.get("VEXO_AGENT_SIM", "vexo-agent-sim")
BUILT_IN_PIPE_DIR = os.environ.get("VEXO_BUILT_IN_PIPE_DIR", "/run/vexo")
PIPE_DIR = tempfile.mkdtemp(prefix="vexo-e2e-")
os.environ["VEXO_PIPE_DIR"] = PIPE_DIR
atexit.register(shutil.rmtree, PIPE_DIR, ignore_errors=True)
ENDPOINT = os.path.join(PIPE_DIR, "vexoConfigPipe")
TRACE_CHANNEL = os.path.join(PIPE_DIR, "vexoDebugOutput")
SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL_FILES = os.environ.get("VEXO_TOOL_FILES", "")

TIMEOUT = 30

with open(os.path.join(SOURCE_DIR, "docs", "vexoctl.schema.json")) as schema_file:
    SCHEMA = json.load(schema_file)


jsonschema.Draft202012Validator.check_schema(SCHEMA)
VALIDATORS = {}


def validate_against(definition, document):
    """Checks a document against a definition of the schema ("settingsDocument")."""
    if definition not in VALIDATORS:
        schema = dict(SCHEMA)
        schema.pop("anyOf")
        schema["$ref"] = "#/$defs/" + definition.replace(" ", "%20")
        VALIDATORS[definition] = jsonschema.Draft202012Validator(schema)
    VALIDATORS[definition].validate(document)


def validate(command, document):
    """Checks a document against the schema of the command ("status", "update show"); the
    export to standard output against the settings document."""
    if command == "export" and "format" in document:
        validate_against("settingsDocument", document)
    else:
        validate_against("commands/" + command, document)


def enum_members(enum_name):
    """(name, value) of every member of an enumeration, read from the public header."""
    with open(os.path.join(SOURCE_DIR, "include", "vexo", "vexo.h")) as header:
        text = header.read()
    body = re.search(r"enum %s VEXO_ENUM_BASE \{(.*?)\};" % enum_name, text, re.S).group(1)
    return [(name, int(value, 0)) for name, value in re.findall(r"(\w+) = (0x[0-9A-Fa-f]+|\d+)", body)]


# The byte order marks that import and the state file take, with their encodings.
MARKED_ENCODINGS = [("utf-8", codecs.BOM_UTF8), ("utf-16-le", codecs.BOM_UTF16_LE),
                    ("utf-16-be", codecs.BOM_UTF16_BE)]


def badly_encoded(text):
    """(bytes, the problem named) of texts in encodings that are not taken, made of `text`."""
    wanted = "; give UTF-8, or UTF-16 with a byte order mark"
    return [
        (text.encode("utf-16-le"), "UTF-16LE without a byte order mark, it seems (a NUL byte beside each "
                                   "character)" + wanted),
        (text.encode("utf-16-be"), "UTF-16BE without a byte order mark, it seems"),
        (("\xe9" + text).encode("latin-1"),
         "not UTF-8: the byte 0xe9 at offset 0 is no part of a UTF-8 character" + wanted),
        (codecs.BOM_UTF8 + text.encode() + b"\xc3(",
         "UTF-8 by its byte order mark, but the byte 0xc3 at offset %d is no part" % (3 + len(text.encode()))),
        (codecs.BOM_UTF16_LE + text.encode("utf-16-le") + b"\n",
         "UTF-16LE by its byte order mark, but it ends in half a character (an odd number of bytes)"),
        (codecs.BOM_UTF16_BE + "\ud800".encode("utf-16-be", "surrogatepass") + text.encode("utf-16-be"),
         "UTF-16BE by its byte order mark, but the character at offset 2 is half a surrogate pair"),
        (codecs.BOM_UTF32_LE + text.encode("utf-32-le"), "UTF-32LE by its byte order mark, which is not read"),
    ]


def clear_endpoint():
    for path in (ENDPOINT, TRACE_CHANNEL):
        if os.path.lexists(path):
            os.unlink(path)


class Agent:
    """A vexo-agent-sim process; stopped with SIGTERM by stop() or the test's cleanup."""

    def __init__(self, *arguments, state=None):
        command = [AGENT, "--verbose"] + list(arguments)
        if state is not None:
            command += ["--state", state]
        self.log_file = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log_file, text=True)
        ready = self.process.stdout.readline()
        if "serving" not in ready:
            self.process.wait(TIMEOUT)
            raise RuntimeError("the agent did not start: %r %s" % (ready, self.log()))

    def log(self):
        """What the agent wrote on standard error so far: one line per request."""
        self.log_file.seek(0)
        return self.log_file.read()

    def requests(self):
        return [line for line in self.log().splitlines() if " -> " in line]

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(TIMEOUT)
        self.process.stdout.close()
        return code


def vexoctl(*arguments, stdin=None, **options):
    return subprocess.run([VEXOCTL] + list(arguments), input=stdin, capture_output=True, text=True,
                          timeout=TIMEOUT, **options)


def interrupted_import(document, arrived, *options, signal_number=signal.SIGINT, sent=None):
    """Runs `vexoctl import - --json` on the document, sends it SIGINT (or `signal_number`) once
    `arrived` (an Event the agent sets) is set, sets `sent` (an Event) when given, and returns its
    exit status, its JSON report (validated against the schema) and its standard error."""
    importing = subprocess.Popen([VEXOCTL, "import", "-", "--json"] + list(options),
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 text=True)
    importing.stdin.write(json.dumps(document))
    importing.stdin.close()
    if not arrived.wait(TIMEOUT):
        importing.kill()
        raise AssertionError("the agent never got the request the interrupt waits for")
    importing.send_signal(signal_number)
    if sent is not None:
        sent.set()
    stdout, stderr = importing.stdout.read(), importing.stderr.read()
    importing.stdout.close()
    importing.stderr.close()
    code = importing.wait(TIMEOUT)
    report = json.loads(stdout)
    validate("import", report)
    return code, report, stderr


class HeldPut:
    """A scripted agent's answer to one item for interrupted_import(): a get reads `current`; a put
    (of `payload` only, when given) is held from `arrived` until the interrupt is `sent`, then taken.
    """

    def __init__(self, current, payload=None):
        self.current, self.payload = current, payload
        self.arrived, self.sent = threading.Event(), threading.Event()

    def __call__(self, item, direction, payload):
        if direction != PUT:
            return (0, scalar(self.current))
        if self.payload is None or payload[:4] == scalar(self.payload):
            self.arrived.set()
            self.sent.wait(TIMEOUT)  # the interrupt comes while the put is under way
        return (0, b"")


class EndpointTest(unittest.TestCase):
    """A test on a clean endpoint; start_agent() starts an agent that stops with the test."""

    def setUp(self):
        clear_endpoint()
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def start_agent(self, *arguments, state=None):
        agent = Agent(*arguments, state=state)
        self.addCleanup(agent.log_file.close)
        self.addCleanup(agent.stop)
        return agent

    def start_scripted_agent(self, script=None):
        agent = ScriptedAgent(script)
        self.addCleanup(agent.stop)
        return agent

    def ok(self, *arguments, stdin=None):
        """Runs vexoctl, expects exit status 0, returns standard output."""
        result = vexoctl(*arguments, stdin=stdin)
        self.assertEqual(result.returncode, 0, "vexoctl %s: %s" % (" ".join(arguments), result.stderr))
        return result.stdout

    def json(self, *arguments, stdin=None):
        """Runs vexoctl with --json, expects exit status 0; the document, checked against the schema."""
        document = json.loads(self.ok(*(list(arguments) + ["--json"]), stdin=stdin))
        validate(command_of(arguments), document)
        return document

    def failed_json(self, code, *arguments, stdin=None):
        """Runs vexoctl with --json, expects the exit status; (the checked document, standard error)."""
        result = vexoctl(*(list(arguments) + ["--json"]), stdin=stdin)
        self.assertEqual(result.returncode, code,
                         "vexoctl %s: %s%s" % (" ".join(arguments), result.stdout, result.stderr))
        document = json.loads(result.stdout)
        validate(command_of(arguments), document)
        return document, result.stderr

    def fails(self, code, *arguments, stdin=None):
        """Runs vexoctl, expects the exit status, returns standard error."""
        result = vexoctl(*arguments, stdin=stdin)
        self.assertEqual(result.returncode, code,
                         "vexoctl %s: %s%s" % (" ".join(arguments), result.stdout, result.stderr))
        return result.stderr


# The commands of the schema, by their words: "update show" for ["update", "show", ...].
COMMANDS_OF_TWO_WORDS = {"update", "isv"}


def command_of(arguments):
    words = [word for word in arguments if not word.startswith("-")]
    if words and words[0] in COMMANDS_OF_TWO_WORDS and len(words) > 1:
        return " ".join(words[:2])
    return words[0] if words else ""


# Requests on the wire, for talking to the agent directly.
GET, PUT = 0, 1


def request(item, direction, payload=b""):
    message = struct.pack("<iii", item, direction, len(payload)) + payload
    return message.ljust(20, b"\0")


def connect(timeout=5):
    """A connection to the agent; waits while every instance is busy, up to TIMEOUT, for an
    instance that a client has let go and the agent has yet to take back."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        connection = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        connection.settimeout(timeout)
        try:
            connection.connect(ENDPOINT)
            return connection
        except BlockingIOError:
            connection.close()
            if time.monotonic() > deadline:
                raise
            time.sleep(0.002)


def unpack(answer):
    """(item, status, payload, size) of an answer."""
    item, status, _reserved = struct.unpack("<iII", answer[:12])
    return item, status, answer[12:], len(answer)


def exchange(connection, message):
    """Sends one request and returns (item, status, payload, size) of the answer."""
    connection.send(message)
    return unpack(connection.recv(1 << 16))


def wait_until(condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out")
        time.sleep(0.01)


# The agent's answers as the scripted agent gives them by default: plausible
# values for every item, so that every command works against it.
def text_payload(text):
    return text.encode("utf-16-le").ljust(4084, b"\0")


CYCLE = struct.Struct("<qqiiiiiiiiiBBBxiiiiBBBBi16s260s260s260siiiii8x")
assert CYCLE.size == 904

DEFAULT_CYCLE = dict(
    SleepTimeStamp=1766400000, WakeTimeStamp=1766403600, WakeDuration=95, WakeReason=1, SleepReason=3,
    IPConnectionSeconds=86, OutlookEmailReceived=3, OutlookEmailSent=1, POP3PacketReceived=0,
    IMAPPacketReceived=91, MediaTrafficDetected=0, HasNetworkConnection=1, HasInternetConnection=1,
    RadioStateOn=0, SystemPowerStateBeforeWakeup=3, VEXOStateBeforeSuspend=1, NicSelectedForRW=1,
    PowerSource=0, RemoteWakeEnabled=1, NetDetectEnabled=1, PerioidicWakeEnabled=1,
    OverTemperatureDetected=0, BatteryLevel=100, SessionId=bytes(range(16)),
    WakeRequestURI=b"https://rw.example.com/wake", RegistrationServerName=b"registration.example.com",
    KeepAliveServerName=b"keepalive.example.com", TimeToRegisterSession=4, PlatformWakeState=1,
    PlatformWakeSubstateLAN=2, PlatformWakeSubstateWLAN=0, PlatformWakeSubstateOther=0)


def cycle_payload(**fields):
    values = dict(DEFAULT_CYCLE, **fields)
    return CYCLE.pack(*values.values())


def scalar(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


DEFAULT_ANSWERS = {
    2: scalar(1), 3: scalar(900), 4: scalar(3600), 5: scalar(1320), 6: scalar(390), 9: scalar(42),
    10: scalar(0), 11: scalar(0), 12: scalar(1), 13: scalar(3), 14: scalar(7), 17: scalar(9),
    29: scalar(0), 30: scalar(12), 34: scalar(10), 38: scalar(0), 39: scalar(1), 42: scalar(1),
    45: scalar(10800), 46: scalar(1),
    **{item: struct.pack("<qi4x", 1766400000 - item, 1017) for item in range(19, 27)},
    27: cycle_payload(), 28: cycle_payload(WakeReason=5),
    33: struct.pack("<i256s", 2, b"https://support.example.com"),
    40: struct.pack("<B3xIII", 1, 3600, 1320, 390),
    41: struct.pack("<B3xiI", 0, 65, 7200),
    43: struct.pack("<32s256s", b"5.1.0.3012", b"https://updates.example.com/setup.exe"),
}
TEXT_ITEMS = (18, 35, 36, 37)


class ScriptedAgent:
    """An agent of the test's own on the endpoint, for answers the reference agent never gives.

    `script` maps an item to its answer to a GET: a payload (bytes), or a function of the
    request's (item, direction, payload) returning (status, payload), the whole raw message, or
    Vanish() for an agent that is killed instead of answering (the connection closes and
    nothing listens any more), Vanish(still_listening=True) for one that closes only the
    connection, as one that restarts does.
    Items it does not name answer with DEFAULT_ANSWERS; texts with "text N"; every PUT with OK,
    unless the script names the item. `requests` lists what arrived as (item, direction, payload),
    `connections` counts the connections it has accepted.
    """

    def __init__(self, script=None):
        self.script = dict(script or {})
        self.requests = []
        self.connections = 0
        os.makedirs(PIPE_DIR, exist_ok=True)
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        self.listener.bind(ENDPOINT)
        self.listener.listen(8)
        self.running = True
        self.thread = threading.Thread(target=self.accept, daemon=True)
        self.thread.start()

    def answer(self, message):
        item, direction, length = struct.unpack("<iii", message[:12])
        payload = message[12:12 + length]
        self.requests.append((item, direction, payload))
        response = self.script.get(item)
        if callable(response):
            response = response(item, direction, payload)
        elif direction == PUT:
            response = (0, b"")
        elif response is None:
            response = text_payload("text %d" % item) if item in TEXT_ITEMS else DEFAULT_ANSWERS.get(item)
            if response is None:
                response = (8, b"")
        if isinstance(response, Vanish):
            if not response.still_listening:
                self.stop_listening()
            return None
        if isinstance(response, bytes):
            response = (0, response)
        if isinstance(response, tuple):
            status, data = response
            return (struct.pack("<iII", item, status, 0) + data).ljust(20, b"\0")
        return response.raw

    def serve(self, connection):
        with connection:
            while True:
                try:
                    message = connection.recv(1 << 16)
                except OSError:
                    return
                if not message:
                    return
                answer = self.answer(message)
                if answer is None:
                    return
                try:
                    connection.send(answer)
                except OSError:  # the client has gone, as after its time limit
                    return

    def accept(self):
        while self.running:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections += 1
            threading.Thread(target=self.serve, args=(connection,), daemon=True).start()

    def stop_listening(self):
        self.running = False
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:  # stopped already
            pass
        self.listener.close()
        if os.path.lexists(ENDPOINT):
            os.unlink(ENDPOINT)

    def stop(self):
        self.stop_listening()
        self.thread.join(TIMEOUT)

    def puts(self):
        return [(item, payload) for item, direction, payload in self.requests if direction == PUT]


class Raw:
    """A whole answer message, as a script gives it."""

    def __init__(self, raw):
        self.raw = raw


class Vanish:
    """No answer: the agent is killed, or with still_listening only closes the connection."""

    def __init__(self, still_listening=False):
        self.still_listening = still_listening

"""The reference agent on the wire, its state file, and vexoctl when the agent is
missing, refuses, or traces."""

import json
import os
import random
import signal
import socket
import struct
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import GET, PUT, EndpointTest, connect, exchange, request  # noqa: E402

import unittest  # noqa: E402

OK, INVALID_PARAMETER, INVALID_ID, INVALID_DATA = 0, 2, 8, 9
UNABLE_TO_UPDATE_REGISTRY, INVALID_ERROR_CODE, NO_MORE_DATA = 11, 12, 13


class AgentOnTheWire(EndpointTest):
    """Requests as raw packets: the agent answers by the catalogue and survives anything."""

    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()
        self.connection = connect()
        self.addCleanup(self.connection.close)

    def answer(self, message):
        return exchange(self.connection, message)

    def test_answers_have_the_framing_of_the_wire(self):
        # (item, direction, payload) -> (status, answer size)
        cases = [
            ((3, GET, b""), (OK, 20)),                                  # 4-byte value inline
            ((19, GET, b""), (OK, 28)),                                 # error record
            ((27, GET, b""), (OK, 916)),                                # cycle record
            ((33, GET, b""), (OK, 272)),                                # report method
            ((40, GET, b""), (OK, 28)), ((41, GET, b""), (OK, 24)),     # the modes
            ((43, GET, b""), (OK, 300)),                                # update detail
            ((18, GET, struct.pack("<i", 1020)), (OK, 4096)),           # a text
            ((31, PUT, b""), (OK, 20)),                                 # an action
            ((41, PUT, struct.pack("<B3xiI", 1, 0x41, 3600)), (OK, 20)),
        ]
        for (item, direction, payload), (status, size) in cases:
            answered, got, _, length = self.answer(request(item, direction, payload))
            self.assertEqual((answered, got, length), (item, status, size), item)

    def test_text_payload_is_nul_terminated_utf16(self):
        _, status, payload, _ = self.answer(request(37, GET, struct.pack("<i", 4)))
        self.assertEqual(status, OK)
        self.assertEqual(len(payload), 4084)
        text = payload.decode("utf-16-le")
        self.assertEqual(text.split("\0")[0], "A known wireless network came in range")
        self.assertEqual(payload[-2:], b"\0\0")

    def test_refusals(self):
        cases = [
            (request(0, GET), INVALID_ID), (request(7, GET), INVALID_ID), (request(47, GET), INVALID_ID),
            (request(-1, GET), INVALID_ID),
            (request(9, PUT, struct.pack("<I", 1)), INVALID_PARAMETER),   # read-only item
            (request(1, GET), INVALID_PARAMETER),                         # action has no GET
            (request(3, 7, struct.pack("<I", 1)), INVALID_PARAMETER),     # no such direction
            (request(3, PUT), INVALID_DATA),                              # payload missing
            (request(3, PUT, b"\1\0"), INVALID_DATA),                     # payload too short
            (request(3, GET, struct.pack("<I", 1)), INVALID_DATA),        # GET with a payload
            (request(40, PUT, b"\1" * 12), INVALID_DATA),                 # record of the wrong size
            (request(3, PUT, struct.pack("<I", 59)), INVALID_DATA),       # below the shortest sleep
            (request(5, PUT, struct.pack("<I", 1440)), INVALID_DATA),     # past the day
            (request(2, PUT, struct.pack("<I", 2)), INVALID_DATA),        # a switch is 0 or 1
            (request(41, PUT, struct.pack("<B3xiI", 1, 0x80, 3600)), INVALID_DATA),  # no such day
            (request(40, PUT, struct.pack("<B3xIII", 2, 3600, 0, 0)), INVALID_DATA),
            (request(16, PUT, struct.pack("<i", 999)), INVALID_ERROR_CODE),
            (request(18, GET, struct.pack("<i", 0)), INVALID_ERROR_CODE),
            (request(35, GET, struct.pack("<i", 5)), INVALID_DATA),
            (request(22, GET), NO_MORE_DATA),                             # no such history entry
        ]
        for message, status in cases:
            self.assertEqual(self.answer(message)[1], status, message.hex())

    def test_malformed_messages_are_refused_and_the_agent_carries_on(self):
        malformed = [
            b"\x03",                                              # not even an item
            struct.pack("<iii", 3, GET, 0),                       # 12 bytes: no record
            request(3, GET) + b"\0",                              # 21 bytes for an inline payload
            struct.pack("<iii", 15, PUT, 20) + b"\0" * 19,        # payload cut short
            struct.pack("<iii", 15, PUT, 20) + b"\0" * 21,        # payload too long
            struct.pack("<iii", 3, GET, -4) + b"\0" * 8,          # negative length
            struct.pack("<iii", 3, GET, 0x7FFFFFFF) + b"\0" * 8,  # length past the message
            b"\xff" * 100000,                                     # longer than any request
        ]
        for message in malformed:
            answered, status, _, size = self.answer(message)
            self.assertEqual((status, size), (INVALID_DATA, 20), message[:24].hex())
            if len(message) >= 4:
                self.assertEqual(answered, struct.unpack("<i", message[:4])[0])
        self.assertEqual(self.answer(request(3, GET))[1], OK)
        self.assertIn("malformed request of 1 bytes", self.agent.log())

    def test_random_requests_each_get_one_answer(self):
        generator = random.Random(6)
        for _ in range(3000):
            item = generator.randrange(-2, 50)
            direction = generator.randrange(0, 3)
            size = generator.choice([0, 4, 8, 12, 16, 20, generator.randrange(0, 40)])
            message = struct.pack("<iii", item, direction, size) + generator.randbytes(generator.randrange(0, 40))
            message = message[:generator.randrange(1, len(message) + 1)]
            answered, status, payload, length = self.answer(message)
            self.assertGreaterEqual(length, 20)
            if status != OK:
                self.assertEqual(length, 20)
        self.assertEqual(self.answer(request(3, GET))[1], OK)

    def test_refused_put_changes_nothing(self):
        self.answer(request(3, PUT, struct.pack("<I", 5)))
        _, _, payload, _ = self.answer(request(3, GET))
        self.assertEqual(struct.unpack("<I", payload[:4])[0], 900)

    def test_several_clients_at_once_up_to_the_instances(self):
        self.connection.close()
        self.agent.stop()
        agent = self.start_agent("--instances", "2")
        first = connect()
        self.addCleanup(first.close)
        second = connect()
        self.addCleanup(second.close)
        self.assertEqual(exchange(first, request(3, GET))[1], OK)
        self.assertEqual(exchange(second, request(4, GET))[1], OK)
        # A third client waits for a free instance ...
        third = connect()
        self.addCleanup(third.close)
        third.send(request(5, GET))
        third.settimeout(0.3)
        with self.assertRaises(socket.timeout):
            third.recv(100)
        # ... which it gets when another leaves; vexoctl finds the pipe busy until then.
        first.close()
        third.settimeout(5)
        self.assertEqual(struct.unpack("<iI", third.recv(100)[:8]), (5, OK))
        self.assertEqual(exchange(second, request(6, GET))[1], OK)
        self.assertEqual(len(agent.requests()), 4)


class NoAgent(EndpointTest):
    def test_no_endpoint(self):
        stderr = self.fails(3, "status")
        self.assertIn("no agent reachable at " + harness.ENDPOINT, stderr)
        self.assertIn("no such file", stderr)
        self.assertIn("VEXO_CONFIG_STATUS_PIPE_BUSY (4)", stderr)

    def test_a_socket_file_nobody_listens_on(self):
        os.makedirs(harness.PIPE_DIR, exist_ok=True)
        stale = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        stale.bind(harness.ENDPOINT)
        stale.close()
        self.assertIn("nobody is listening", self.fails(3, "get", "dusk"))
        # An agent that starts takes the stale socket's place.
        self.start_agent()
        self.ok("get", "dusk")

    def test_a_file_that_is_not_a_socket(self):
        os.makedirs(harness.PIPE_DIR, exist_ok=True)
        with open(harness.ENDPOINT, "w") as file:
            file.write("not a socket")
        self.assertIn("not a socket", self.fails(3, "nighttime"))
        # The agent does not remove what it did not make.
        result = subprocess.run([harness.AGENT], capture_output=True, text=True, timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertIn("exists and is not a socket", result.stderr)
        self.assertTrue(os.path.isfile(harness.ENDPOINT))

    def test_version_needs_no_agent(self):
        self.assertIn("library 5.0.10.2719", self.ok("version"))

    def test_a_second_agent_does_not_take_over(self):
        self.start_agent()
        result = subprocess.run([harness.AGENT], capture_output=True, text=True, timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertIn("another process", result.stderr)
        self.ok("get", "dusk")


class RefusingAgent(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent("--refuse", "dusk_minutes=INVALID_DATA",
                                      "--refuse", "VEXO_CONFIG_ID_NIGHTTIME_MODE",
                                      "--refuse", "38=VEXO_CONFIG_STATUS_INVALID",
                                      "--refuse", "19=13")

    def test_writes_name_the_status(self):
        self.assertIn("dusk: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)",
                      self.fails(1, "set", "dusk", "20:00"))
        self.assertIn("the agent answered VEXO_CONFIG_STATUS_INVALID_ID (8)",
                      self.fails(1, "nighttime", "configure", "--on"))
        self.assertIn("VEXO_CONFIG_STATUS_INVALID (14)", self.fails(1, "disable", "hibernate"))

    def test_reads_report_the_failure_value_or_the_status(self):
        stderr = self.fails(1, "get", "dusk")
        self.assertIn("dusk: no value: the library returned its failure value 0xFFFFFFFF", stderr)
        self.assertIn("VEXO_CONFIG_STATUS_INVALID_ID (8)", self.fails(1, "nighttime"))
        # The hibernate option's getter cannot tell a refusal from "on": shown, but marked.
        values = self.json("get", "hibernate-option", "dawn")
        self.assertEqual(values, {"hibernate_option": True, "dawn": "06:30", "uncertain": ["hibernate_option"]})

    def test_status_shows_what_it_can(self):
        result = harness.vexoctl("status", "--json")
        self.assertEqual(result.returncode, 1)
        status = json.loads(result.stdout)
        self.assertIsNone(status["settings"]["dusk"])
        self.assertEqual(status["settings"]["dawn"], "06:30")
        self.assertIsNone(status["nighttime_mode"])
        self.assertIsNone(status["last_error"], "no more data: none")
        self.assertIn("night-time mode: the agent answered VEXO_CONFIG_STATUS_INVALID_ID (8)", result.stderr)

    def test_export_writes_nothing_and_import_reports_each_status(self):
        out = self.path("out.json")
        self.assertIn("nothing exported", self.fails(1, "export", out))
        self.assertFalse(os.path.exists(out))
        document = {"format": "vexoctl-settings/1",
                    "settings": {"dusk": "22:00", "dawn": "06:00", "hibernate_option": False}}
        result = harness.vexoctl("import", "-", "--json", stdin=json.dumps(document))
        self.assertEqual(result.returncode, 1)
        statuses = {entry["setting"]: entry["status_name"] for entry in json.loads(result.stdout)["applied"]}
        self.assertEqual(statuses, {"dusk": "VEXO_CONFIG_STATUS_INVALID_DATA",
                                    "dawn": "VEXO_CONFIG_STATUS_OK",
                                    "hibernate_option": "VEXO_CONFIG_STATUS_INVALID"})
        self.assertEqual(self.json("get", "dawn"), {"dawn": "06:00"})


class StateFile(EndpointTest):
    def test_settings_survive_a_restart(self):
        state = self.path("state.json")
        agent = self.start_agent(state=state)
        self.assertTrue(os.path.exists(state), "written at start")
        self.ok("set", "dusk", "20:15")
        self.ok("weekend", "configure", "--on", "--days", "sun")
        self.ok("external-error", "PW_ERROR_BATTERY_LOW")
        before = self.json("status")
        self.assertEqual(agent.stop(), 0)
        self.assertFalse(os.path.lexists(harness.ENDPOINT), "the socket is removed on SIGTERM")
        self.assertEqual(os.listdir(self.directory.name), ["state.json"], "no temporary file is left")
        with open(state) as file:
            self.assertEqual(json.load(file)["settings"]["dusk_minutes"], 20 * 60 + 15)

        self.start_agent(state=state)
        after = self.json("status")
        self.assertEqual(after, before)

    def test_a_state_file_the_agent_cannot_use_stops_it(self):
        state = self.path("state.json")
        for text, named in [("{", "cannot use the state file"),
                            (json.dumps({"format": "other"}), "format"),
                            (json.dumps({"format": "vexo-agent-sim-state/1", "settings": {"dusk_minutes": 2000}}),
                             "dusk_minutes"),
                            (json.dumps({"format": "vexo-agent-sim-state/1", "settings": {"colour": 1}}),
                             "unknown key /settings/colour"),
                            (json.dumps({"format": "vexo-agent-sim-state/1", "settings": {"enabled": "yes"}}),
                             "settings")]:
            with open(state, "w") as file:
                file.write(text)
            result = subprocess.run([harness.AGENT, "--state", state], capture_output=True, text=True,
                                    timeout=harness.TIMEOUT)
            self.assertEqual(result.returncode, 1, text)
            self.assertIn(named, result.stderr, text)
            with open(state) as file:
                self.assertEqual(file.read(), text, "the file is left as it was")

    def test_a_partial_state_file_keeps_the_defaults_for_the_rest(self):
        state = self.path("state.json")
        with open(state, "w") as file:
            json.dump({"format": "vexo-agent-sim-state/1", "settings": {"remote_wake": True},
                       "platform": {"feature_capability": 1}}, file)
        self.start_agent(state=state)
        self.assertEqual(self.json("get", "remote-wake", "dusk", "feature-capability"),
                         {"remote_wake": True, "dusk": "22:00", "feature_capability": ["periodic-wake"]})

    def test_a_put_the_agent_cannot_save_is_refused(self):
        state = self.path("state.json")
        self.start_agent(state=state)
        # The agent writes a temporary file first; a directory in its place makes that fail.
        os.mkdir(state + ".tmp")
        self.assertIn("VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY (11)", self.fails(1, "set", "dusk", "20:00"))
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
        os.rmdir(state + ".tmp")
        self.ok("set", "dusk", "20:00")
        with open(state) as file:
            self.assertEqual(json.load(file)["settings"]["dusk_minutes"], 1200)


class Trace(EndpointTest):
    def start_trace(self, *arguments):
        trace = subprocess.Popen([harness.VEXOCTL, "trace"] + list(arguments), stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
        self.addCleanup(trace.stderr.close)
        self.addCleanup(trace.stdout.close)
        self.addCleanup(lambda: trace.poll() is None and (trace.kill(), trace.wait()))
        self.assertIn("until interrupted", trace.stderr.readline())
        return trace

    def test_prints_the_librarys_messages_until_interrupted(self):
        self.start_agent()
        trace = self.start_trace()
        self.ok("get", "dusk")
        self.assertEqual(trace.stdout.readline(), "Received request to connect to Vexo agent service.\n")
        self.assertEqual(trace.stdout.readline(), "No more client, so close the pipe.\n")
        trace.send_signal(signal.SIGINT)
        self.assertEqual(trace.wait(harness.TIMEOUT), 0)
        self.assertFalse(os.path.lexists(harness.TRACE_CHANNEL), "the socket file is removed")

    def test_json_lines_and_a_failed_open(self):
        trace = self.start_trace("--json")
        self.fails(3, "status")
        lines = [json.loads(trace.stdout.readline()) for _ in range(2)]
        self.assertEqual(lines, [{"message": "Received request to connect to Vexo agent service."},
                                 {"message": "Could not open pipe. GLE=2"}])
        trace.send_signal(signal.SIGTERM)
        self.assertEqual(trace.wait(harness.TIMEOUT), 0)

    def test_a_second_trace_is_refused(self):
        self.start_trace()
        self.assertIn("in use by another process", self.fails(4, "trace"))


if __name__ == "__main__":
    unittest.main()

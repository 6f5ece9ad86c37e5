"""The reference agent on the wire, its state file, and vexoctl when the agent is
missing, refuses, or traces."""

import json
import os
import pwd
import random
import re
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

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

    def test_an_empty_packet_is_answered_as_a_malformed_request(self):
        self.connection.send(b"")
        answered, status, _, size = harness.unpack(self.connection.recv(1 << 16))
        self.assertEqual((answered, status, size), (0, INVALID_DATA, 20))
        self.assertEqual(self.answer(request(3, GET))[1], OK, "the connection carries on")
        self.assertIn("malformed request of 0 bytes", self.agent.log())


class BusyInstances(EndpointTest):
    """Clients beyond the instances find every instance busy at once, however many they are."""

    def setUp(self):
        super().setUp()
        self.agent = self.start_agent("--instances", "2")
        self.holders = []
        for item in (3, 4):
            holder = connect()
            self.addCleanup(holder.close)
            self.assertEqual(exchange(holder, request(item, GET))[1], OK)
            self.holders.append(holder)

    def test_a_further_connection_is_refused_while_every_instance_is_in_use(self):
        extra = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        self.addCleanup(extra.close)
        extra.setblocking(False)
        with self.assertRaises(BlockingIOError):
            extra.connect(harness.ENDPOINT)
        # An instance that comes free takes the next client.
        self.holders[0].close()
        third = connect()
        self.addCleanup(third.close)
        self.assertEqual(exchange(third, request(5, GET))[1], OK)
        self.assertEqual(exchange(self.holders[1], request(6, GET))[1], OK)

    def test_every_waiting_vexoctl_is_told_that_every_instance_is_busy(self):
        started = time.monotonic()
        waiting = [subprocess.Popen([harness.VEXOCTL, "get", "dusk"], stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True) for _ in range(3)]
        for process in waiting:
            stdout, stderr = process.communicate(timeout=harness.TIMEOUT)
            self.assertEqual(process.returncode, 3, stderr)
            self.assertIn("busy: every instance of %s is busy or not answering" % harness.ENDPOINT, stderr)
        self.assertLess(time.monotonic() - started, 15)
        for holder in self.holders:
            holder.close()
        self.ok("get", "dusk")

class ManyClients(EndpointTest):
    """Far more clients than instances: each is served, or told at connect that every instance is
    busy; none is taken and then dropped."""

    CLIENTS = 50
    SECONDS = 3

    def test_fifty_commands_at_once_end_only_served_or_busy(self):
        self.start_agent("--instances", "4")
        commands = [["get", "dusk"], ["status"], ["metrics"], ["cycle"]]
        deadline = time.monotonic() + self.SECONDS
        outcomes = []
        lock = threading.Lock()

        def client(number):
            command = commands[number % len(commands)]
            if command[0] == "metrics":
                command = ["metrics", "--output", self.path("vexo-%d.prom" % number)]
            first = True  # each client runs once, however late its thread starts
            while first or time.monotonic() < deadline:
                first = False
                result = harness.vexoctl(*command)
                with lock:
                    outcomes.append((result.returncode, command[0], result.stderr))
                if command[0] == "metrics":
                    with open(command[2]) as file:
                        text = file.read()
                    # Served whole, or told it was not reached; never a run cut short.
                    if "vexo_read_failures 0\n" not in text and "vexo_agent_reachable 0\n" not in text:
                        with lock:
                            outcomes.append((1, "metrics file", text))

        threads = [threading.Thread(target=client, args=(number,)) for number in range(self.CLIENTS)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(harness.TIMEOUT)
        codes = {code for code, _, _ in outcomes}
        self.assertIn(0, codes)
        for code, command, stderr in outcomes:
            self.assertIn(code, (0, 3), (command, stderr))
            if code == 3:
                self.assertIn("is busy or not answering", stderr)


class NoAgent(EndpointTest):
    def test_no_endpoint(self):
        stderr = self.fails(3, "status")
        self.assertIn("vexoctl: no agent: nothing serves %s (no such file" % harness.ENDPOINT, stderr)
        self.assertNotIn("VEXO_CONFIG_STATUS", stderr)

    def test_a_socket_file_nobody_listens_on(self):
        os.makedirs(harness.PIPE_DIR, exist_ok=True)
        stale = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        stale.bind(harness.ENDPOINT)
        stale.close()
        self.assertIn("vexoctl: not listening: nobody listens at " + harness.ENDPOINT, self.fails(3, "get", "dusk"))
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

    def test_a_second_agent_does_not_take_over_and_touches_no_state_file(self):
        self.start_agent()
        existing = self.path("existing.json")
        with open(existing, "w") as file:
            file.write('{"format": "vexo-agent-sim-state/2", "settings": {"dusk_minutes": 1200}}')
        before = os.stat(existing)
        for state in [[], ["--state", existing], ["--state", self.path("absent.json")]]:
            result = subprocess.run([harness.AGENT] + state, capture_output=True, text=True,
                                    timeout=harness.TIMEOUT)
            self.assertEqual(result.returncode, 1, state)
            self.assertIn("in use by another process", result.stderr)
        self.assertEqual(os.listdir(self.directory.name), ["existing.json"])
        after = os.stat(existing)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})

    def test_bad_arguments_stop_the_agent_with_2_and_touch_nothing(self):
        for arguments, named in [
                (["--state", ""], "--state: give a name"),
                (["--pipe-dir", ""], "--pipe-dir: give a name"),
                (["--instances", "0"], "'0' is out of range (1 to 64)"),
                (["--refuse", "dusk_minutes=NOPE"], "no such status")]:
            result = subprocess.run([harness.AGENT] + arguments, capture_output=True, text=True,
                                    timeout=harness.TIMEOUT)
            self.assertEqual(result.returncode, 2, arguments)
            self.assertIn(named, result.stderr, arguments)
        self.assertFalse(os.path.lexists(harness.ENDPOINT))

    def test_of_agents_started_together_exactly_one_serves(self):
        for _ in range(5):
            harness.clear_endpoint()
            agents = [subprocess.Popen([harness.AGENT], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       text=True) for _ in range(6)]
            serving = [agent for agent in agents if "serving" in agent.stdout.readline()]
            self.assertEqual(len(serving), 1)
            for agent in agents:
                if agent not in serving:
                    self.assertEqual(agent.wait(harness.TIMEOUT), 1)
                    self.assertIn("in use by another process", agent.stderr.read())
            self.ok("get", "dusk")
            serving[0].send_signal(signal.SIGTERM)
            self.assertEqual(serving[0].wait(harness.TIMEOUT), 0)
            for agent in agents:
                agent.stdout.close()
                agent.stderr.close()


class UntrustedAgent(EndpointTest):
    """An agent whose account VEXO_AGENT_ACCOUNTS leaves out: vexoctl names it and sends nothing."""

    def untrusting(self, *arguments):
        return harness.vexoctl(*arguments, env=dict(os.environ, VEXO_AGENT_ACCOUNTS="nobody"))

    def test_the_account_is_named_with_the_variable_and_the_exit_status_is_3(self):
        agent = self.start_agent()
        result = self.untrusting("get", "dusk")
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertIn("runs under the account root (uid 0), which is not trusted", result.stderr)
        self.assertIn("VEXO_AGENT_ACCOUNTS", result.stderr)
        self.assertEqual(agent.requests(), [])
        trusting = harness.vexoctl("get", "dusk", env=dict(os.environ, VEXO_AGENT_ACCOUNTS="nobody,root"))
        self.assertEqual(trusting.returncode, 0, trusting.stderr)

    def test_entries_that_name_no_account_are_named(self):
        agent = self.start_agent()
        uid = os.geteuid()
        refused = ("not trusted: the agent at %s runs under the account %s (uid %d), which is not trusted; "
                   "to trust it, name it in VEXO_AGENT_ACCOUNTS" % (harness.ENDPOINT, pwd.getpwuid(uid).pw_name, uid))
        forms = " no account (neither a user name nor a uid)"
        for accounts, note in [
                ("garbage", ", where 'garbage' names" + forms),
                (" garbage , nobody,no-such-user-x,, 4294967296, 65534",
                 ", where 'garbage', 'no-such-user-x' and '4294967296' name" + forms),
                ("nobody, 65534", ""),
                ("x" * 600 + ",nobody", ", where an entry too long to be read names" + forms),
                ("bad\x1b[2Kname", ", where 'bad\\x1b[2Kname' names" + forms)]:
            with self.subTest(accounts=accounts):
                env = dict(os.environ, VEXO_AGENT_ACCOUNTS=accounts)
                result = harness.vexoctl("get", "dusk", env=env)
                self.assertEqual((result.returncode, result.stderr), (3, "vexoctl: " + refused + note + "\n"))
                document = json.loads(harness.vexoctl("status", "--json", env=env).stdout)
                self.assertEqual(document["error"]["message"], refused + note)
        self.assertEqual(agent.requests(), [])

    def test_metrics_mark_the_agent_untrusted(self):
        self.start_agent()
        result = self.untrusting("metrics")
        self.assertEqual(result.returncode, 3, result.stderr)
        samples = [line for line in result.stdout.splitlines() if not line.startswith("#")]
        self.assertIn('vexo_agent_untrusted{account="root (uid 0)"} 1', samples)
        self.assertIn("vexo_agent_reachable 0", samples)
        self.assertNotIn("vexo_agent_untrusted", self.ok("metrics"))

    def test_the_agent_lets_other_accounts_connect_but_not_replace_its_socket(self):
        directory = self.path("pipes")
        process = subprocess.Popen([harness.AGENT, "--pipe-dir", directory], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        try:
            self.assertIn("serving", process.stdout.readline())
            self.assertEqual(os.stat(directory).st_mode & 0o7777, 0o755)
            self.assertEqual(os.stat(os.path.join(directory, "vexoConfigPipe")).st_mode & 0o777, 0o666)
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait(harness.TIMEOUT)
            process.stdout.close()
            process.stderr.close()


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

    def test_a_refused_reading_stands_in_the_place_of_its_value(self):
        document, stderr = self.failed_json(1, "get", "dusk", "dawn")
        self.assertIn("dusk: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", stderr)
        self.assertEqual(document, {"dusk": {"error": "the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)",
                                             "status": {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"}},
                                    "dawn": "06:30"})
        self.assertRegex(self.fails(1, "get", "dusk"), "dusk: the agent answered")
        # The hibernate option's reading says what the agent answered, not "on".
        document, stderr = self.failed_json(1, "get", "hibernate-option")
        self.assertEqual(document["hibernate_option"]["status"]["name"], "VEXO_CONFIG_STATUS_INVALID")
        self.assertRegex(harness.vexoctl("get", "hibernate-option").stdout, r"hibernate-option: +unavailable")
        document, stderr = self.failed_json(1, "nighttime")
        self.assertEqual(document["nighttime_mode"]["status"]["name"], "VEXO_CONFIG_STATUS_INVALID_ID")
        # No more data: the agent has no such entry.
        self.assertIsNone(self.json("errors")["last_error"])

    def test_status_shows_what_it_can(self):
        status, stderr = self.failed_json(1, "status")
        self.assertEqual(status["settings"]["dusk"]["status"]["value"], 9)
        self.assertEqual(status["settings"]["dawn"], "06:30")
        self.assertEqual(status["nighttime_mode"]["status"]["value"], 8)
        self.assertIsNone(status["last_error"], "no more data: none")
        self.assertIn("night-time mode: the agent answered VEXO_CONFIG_STATUS_INVALID_ID (8)", stderr)
        self.assertRegex(harness.vexoctl("status").stdout, r"Dusk: +unavailable")

    def test_export_writes_nothing_and_import_reports_each_status(self):
        out = self.path("out.json")
        self.assertIn("nothing exported", self.fails(1, "export", out))
        self.assertFalse(os.path.exists(out))
        document, _ = self.failed_json(1, "export", out)
        self.assertEqual(document["settings"]["nighttime_mode"]["status"]["value"], 8)
        self.assertFalse(os.path.exists(out))
        result = harness.vexoctl("export")
        self.assertEqual((result.returncode, result.stdout), (1, ""), "nothing that looks like a document")

        document = {"format": "vexoctl-settings/2",
                    "settings": {"dusk": "22:00", "dawn": "06:00", "hibernate_option": False}}
        # What import cannot read first it cannot put back: nothing is sent.
        report, _ = self.failed_json(1, "import", "-", stdin=json.dumps(document))
        self.assertEqual(report["outcome"], "not_applied")
        self.assertEqual(report["items"][0]["reading"]["status"]["value"], 9)
        # One by one, each setting gets the agent's answer.
        report, _ = self.failed_json(1, "import", "-", "--no-rollback", stdin=json.dumps(document))
        statuses = {item["setting"]: item["status"]["name"] for item in report["items"]}
        self.assertEqual(statuses, {"dusk": "VEXO_CONFIG_STATUS_INVALID_DATA",
                                    "dawn": "VEXO_CONFIG_STATUS_OK",
                                    "hibernate_option": "VEXO_CONFIG_STATUS_INVALID"})
        self.assertEqual(report["outcome"], "partly_applied")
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

    def test_the_temporary_files_of_a_killed_agent_are_removed_at_start(self):
        state = self.path("state.json")
        agent = self.start_agent(state=state)
        self.assertEqual(agent.stop(), 0)
        # What a kill during a save leaves: temporary files of mkstemp's names, one cut short.
        left = [".state.json.a1B2c3", ".state.json.ZZZZZZ"]
        for name in left:
            with open(self.path(name), "w") as file:
                file.write('{"format": "vexo-agent-sim-state/2", "settings": {"dusk_mi')
        # Files of other names, and a link, are not the agent's to remove.
        kept = ["state.json", ".state.json.tmp", ".state.json.abcdefg", ".other.json.a1B2c3",
                "state.json.a1B2c3"]
        for name in kept[1:]:
            with open(self.path(name), "w") as file:
                file.write("kept")
        os.symlink(self.path("state.json"), self.path(".state.json.LINK00"))
        kept.append(".state.json.LINK00")
        agent = self.start_agent(state=state)
        self.ok("get", "dusk")
        self.assertEqual(sorted(os.listdir(self.directory.name)), sorted(kept))
        for name in left:
            self.assertIn("removed %s, a temporary file left by an agent stopped while it saved the state"
                          % self.path(name), agent.log())

    def test_an_agent_killed_while_it_saves_leaves_nothing_after_its_restart(self):
        state = self.path("state.json")
        for run in range(5):
            agent = self.start_agent(state=state)
            # Puts keep the agent saving; the kill comes at any moment of it, once the agent has
            # taken a few of them (more each run).
            putting = subprocess.Popen(["sh", "-c", 'while "$0" set dusk 20:15 && "$0" set dusk 21:00; do :; done',
                                        harness.VEXOCTL], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            harness.wait_until(lambda: len(agent.requests()) > 3 * run)
            agent.process.kill()
            agent.process.wait(harness.TIMEOUT)
            putting.wait(harness.TIMEOUT)
            harness.clear_endpoint()
        agent = self.start_agent(state=state)
        self.ok("get", "dusk")
        self.assertEqual(os.listdir(self.directory.name), ["state.json"])

    def test_a_state_file_the_agent_cannot_use_stops_it_naming_the_key(self):
        state = self.path("state.json")

        def document(**parts):
            return json.dumps(dict({"format": "vexo-agent-sim-state/2"}, **parts))

        cycle = {"WakeReason": 1}
        for text, named in [
                ("{", "not a JSON document"),
                (json.dumps({"format": "vexo-agent-sim-state/0"}), "format"),
                (document(settings={"dusk_minutes": 2000}), "settings.dusk_minutes: 2000 is out of range (0 to 1439)"),
                (document(settings={"daytime_sleep_seconds": 59}), "settings.daytime_sleep_seconds: 59 is out of range"),
                (document(settings={"weekend_days": 128}), "settings.weekend_days: 128 is out of range (0 to 127)"),
                (document(settings={"colour": 1}), "unknown key settings.colour"),
                (document(colour=1), "unknown key colour"),
                (document(settings={"enabled": "yes"}), "settings.enabled: must be true or false, not \"yes\""),
                (document(settings=[]), "settings: must be an object"),
                (document(cycle_count=-1), "cycle_count: -1 is out of range (0 to 4294967295)"),
                (document(cycle_count=2 ** 40), "cycle_count: 1099511627776 is out of range"),
                (document(error_count=1.5), "error_count: must be a whole number"),
                (document(platform={"feature_capability": 2 ** 31}),
                 "platform.feature_capability: 2147483648 is out of range (-2147483648 to 2147483647)"),
                (document(platform={"report_media": "x" * 256}), "platform.report_media: is longer than 255 bytes"),
                (document(software_update={"status": 3}), "software_update.status: 3 is out of range (0 to 2)"),
                (document(software_update={"version": "1" * 32}), "software_update.version: is longer than 31"),
                (document(cycles=[dict(cycle, WakeDuration=2 ** 31)]), "cycles[0].WakeDuration: 2147483648 is out of range"),
                (document(cycles=[dict(cycle, SessionId="nope")]), "cycles[0].SessionId: must be a GUID"),
                (document(cycles=[dict(cycle, WakeRequestURI="x" * 260)]), "cycles[0].WakeRequestURI: is longer than 259"),
                (document(cycles=[dict(cycle, Colour=1)]), "unknown key cycles[0].Colour"),
                (document(cycles=[cycle] * 17), "cycles: holds more than 16 entries"),
                (document(errors=[{"ErrorCode": "PW_ERROR_BATTERY_LOW"}]), "errors[0].ErrorCode: must be a whole number"),
                (document(mail_status={"total": 1, "unread": 2}), "mail_status.unread: more than mail_status.total"),
                (document(settings={"enabled": 1}).replace("1", "[" * 100000 + "]" * 100000),
                 "nested deeper than 64 levels"),
        ]:
            with open(state, "w") as file:
                file.write(text)
            result = subprocess.run([harness.AGENT, "--state", state], capture_output=True, text=True,
                                    timeout=harness.TIMEOUT)
            self.assertEqual(result.returncode, 1, text)
            self.assertIn("cannot use the state file", result.stderr, text)
            self.assertIn(named, result.stderr, text[:80])
            with open(state) as file:
                self.assertEqual(file.read(), text, "the file is left as it was")

    def test_a_state_file_with_a_byte_order_mark_is_read_and_saved_in_utf8(self):
        state = self.path("state.json")
        text = json.dumps({"format": "vexo-agent-sim-state/2", "settings": {"dusk_minutes": 1200}}, indent=2)
        for encoding, mark in harness.MARKED_ENCODINGS:
            with self.subTest(encoding):
                with open(state, "wb") as file:
                    file.write(mark + text.replace("\n", "\r\n").encode(encoding))
                agent = self.start_agent(state=state)
                self.assertEqual(self.json("get", "dusk"), {"dusk": "20:00"})
                self.ok("set", "dawn", "05:00")
                self.assertEqual(agent.stop(), 0)
                with open(state, "rb") as file:
                    saved = file.read()
                self.assertTrue(saved.startswith(b"{\n"), saved[:8])
                self.assertEqual(json.loads(saved)["settings"]["dawn_minutes"], 300)
        for data, named in harness.badly_encoded(text):
            with self.subTest(named):
                with open(state, "wb") as file:
                    file.write(data)
                result = subprocess.run([harness.AGENT, "--state", state], capture_output=True, text=True,
                                        timeout=harness.TIMEOUT)
                self.assertEqual(result.returncode, 1)
                self.assertIn("cannot use the state file: %s: %s" % (state, named), result.stderr)
                with open(state, "rb") as file:
                    self.assertEqual(file.read(), data, "the file is left as it was")

    def test_a_device_as_the_state_file_keeps_nothing(self):
        self.start_agent(state=os.devnull)
        self.ok("set", "dusk", "20:15")
        self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})

    def test_a_partial_state_file_keeps_the_defaults_for_the_rest(self):
        state = self.path("state.json")
        with open(state, "w") as file:
            json.dump({"format": "vexo-agent-sim-state/2", "settings": {"remote_wake": True},
                       "platform": {"feature_capability": 1},
                       "errors": [{"ErrorTimeStamp": 1766000000, "ErrorCode": 1020}],
                       "cycles": [{"WakeReason": 4, "KARate": 7}]}, file)
        self.start_agent(state=state)
        self.assertEqual(self.json("get", "remote-wake", "dusk", "feature-capability"),
                         {"remote_wake": True, "dusk": "22:00",
                          "feature_capability": {"value": 1, "names": ["E_VEXO_FEATURE_CAPABLE_PW"]}})
        self.assertEqual(self.json("errors")["last_error"]["ErrorTimeStamp"], 1766000000)
        cycle = self.json("cycle")["last_cycle"]
        self.assertEqual((cycle["WakeReason"]["value"], cycle["SleepTimeStamp"]), (4, 0))

    def test_a_state_file_of_the_previous_format_is_read_and_written_in_this_one(self):
        state = self.path("state.json")
        with open(state, "w") as file:
            json.dump({"format": "vexo-agent-sim-state/1", "settings": {"dusk_minutes": 1200},
                       "errors": [{"time": 1766000000, "code": 1020}]}, file)
        self.start_agent(state=state)
        self.assertEqual(self.json("errors")["last_error"]["ErrorCode"]["value"], 1020)
        self.ok("set", "dawn", "05:00")
        with open(state) as file:
            saved = json.load(file)
        self.assertEqual(saved["format"], "vexo-agent-sim-state/2")
        self.assertEqual(saved["errors"], [{"ErrorTimeStamp": 1766000000, "ErrorCode": 1020}])
        self.assertEqual(saved["settings"]["dusk_minutes"], 1200)

    def test_a_put_the_agent_cannot_save_is_refused_and_leaves_no_file(self):
        folder = self.path("state")
        os.mkdir(folder)
        state = os.path.join(folder, "state.json")
        self.start_agent(state=state)
        with open(state) as file:
            saved = file.read()
        # The folder's files go; nowhere to write the new state.
        os.rename(folder, folder + ".away")
        self.assertIn("VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY (11)", self.fails(1, "set", "dusk", "20:00"))
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
        os.rename(folder + ".away", folder)
        self.assertEqual(os.listdir(folder), ["state.json"])
        with open(state) as file:
            self.assertEqual(file.read(), saved)
        self.ok("set", "dusk", "20:00")
        with open(state) as file:
            self.assertEqual(json.load(file)["settings"]["dusk_minutes"], 1200)
        self.assertEqual(sorted(os.listdir(folder)), ["state.json"])

    def test_a_file_beside_the_state_file_is_left_alone(self):
        state = self.path("state.json")
        mine = state + ".tmp"
        with open(mine, "w") as file:
            file.write("mine")
        self.start_agent(state=state)
        self.ok("set", "dusk", "20:00")
        with open(mine) as file:
            self.assertEqual(file.read(), "mine")
        self.assertEqual(sorted(os.listdir(self.directory.name)), ["state.json", "state.json.tmp"])


class Trace(EndpointTest):
    def start_trace(self, *arguments):
        trace = subprocess.Popen([harness.VEXOCTL, "trace"] + list(arguments), stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
        self.addCleanup(trace.stderr.close)
        self.addCleanup(trace.stdout.close)
        self.addCleanup(lambda: trace.poll() is None and (trace.kill(), trace.wait()))
        self.assertIn("until interrupted", trace.stderr.readline())
        return trace

    def run_vexoctl(self, *arguments):
        """vexoctl as a process of known id; its exit status."""
        process = subprocess.Popen([harness.VEXOCTL] + list(arguments), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        return process.pid, process.wait(harness.TIMEOUT)

    def test_prints_the_librarys_messages_with_the_senders_process_id(self):
        self.start_agent()
        trace = self.start_trace()
        pid, code = self.run_vexoctl("get", "dusk")
        self.assertEqual(code, 0)
        self.assertEqual(trace.stdout.readline(), "[%d] Received request to connect to Vexo agent service.\n" % pid)
        self.assertEqual(trace.stdout.readline(), "[%d] No more client, so close the pipe.\n" % pid)
        trace.send_signal(signal.SIGINT)
        self.assertEqual(trace.wait(harness.TIMEOUT), 0)
        self.assertFalse(os.path.lexists(harness.TRACE_CHANNEL), "the socket file is removed")

    def test_json_lines_with_time_and_process_and_a_failed_open(self):
        trace = self.start_trace("--json")
        pid, code = self.run_vexoctl("status")
        self.assertEqual(code, 3)
        lines = [json.loads(trace.stdout.readline()) for _ in range(2)]
        for line in lines:
            harness.validate("trace", line)
            self.assertRegex(line.pop("time"), r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z$")
        # The messages exactly as sent.
        self.assertEqual(lines, [{"pid": pid, "message": "Received request to connect to Vexo agent service.\n"},
                                 {"pid": pid, "message": "Could not open pipe. GLE=2\n"}])
        trace.send_signal(signal.SIGTERM)
        self.assertEqual(trace.wait(harness.TIMEOUT), 0)

    def test_one_line_per_message_whatever_it_holds(self):
        trace = self.start_trace("--timestamps")
        sender = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.addCleanup(sender.close)
        for message in [b"two\nlines", b"\x1b[31mred\x1b[0m and a bell\a", b"tab\there\n", b"bytes \xff\xfe",
                        "C1 \u0085 and \u00e9".encode(), b"back\\slash", b""]:
            sender.sendto(message, harness.TRACE_CHANNEL)
        lines = [trace.stdout.readline() for _ in range(7)]
        stamp = r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{6} \[%d\] " % os.getpid()
        for line, text in zip(lines, ["two\\nlines", "\\x1b[31mred\\x1b[0m and a bell\\a", "tab\\there",
                                      "bytes \\xff\\xfe", "C1 \\u0085 and \u00e9", "back\\\\slash", ""]):
            self.assertRegex(line, stamp)
            self.assertEqual(re.sub(stamp, "", line), text + "\n")

    def test_ctrl_c_or_sigterm_ends_the_trace_with_0_and_removes_its_socket(self):
        # Its one way to end: the trace ran as asked, nothing is left half done.
        for signal_number in [signal.SIGINT, signal.SIGTERM]:
            with self.subTest(signal=signal_number.name):
                trace = self.start_trace()
                sender = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
                self.addCleanup(sender.close)
                sender.sendto(b"running", harness.TRACE_CHANNEL)
                self.assertEqual(trace.stdout.readline(), "[%d] running\n" % os.getpid())
                trace.send_signal(signal_number)
                self.assertEqual(trace.wait(harness.TIMEOUT), 0)
                self.assertEqual((trace.stdout.read(), trace.stderr.read()), ("", ""))
                self.assertFalse(os.path.lexists(harness.TRACE_CHANNEL), "the socket file is removed")

    def test_a_second_trace_is_refused(self):
        self.start_trace()
        self.assertIn("in use by another process", self.fails(4, "trace"))


if __name__ == "__main__":
    unittest.main()

"""vexoctl for configuration engines: import puts only what differs, --check shows the plan and
puts nothing, SIGHUP ends an import as SIGTERM does; with --json a command that cannot reach the
agent writes why, the reason coming from its own connect; metrics --deadline bounds a run."""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import PUT, EndpointTest, scalar  # noqa: E402

import unittest  # noqa: E402

EXIT_UNREACHABLE = 3


def document(**settings):
    return json.dumps({"format": "vexoctl-settings/2", "settings": settings})


def puts(agent):
    return [line for line in agent.requests() if ": PUT " in line]


class PlannedImport(EndpointTest):
    """What the agent holds decides what is put; --check shows it and sends no put."""

    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_check_shows_the_plan_and_puts_nothing(self):
        wanted = document(daytime_sleep="20m", dusk="22:00", dawn="6:45")
        self.assertEqual(self.ok("import", "--check", "-", stdin=wanted).splitlines(), [
            "daytime_sleep: 15m (900 s) -> 20m (1200 s) (would change)",
            "dusk:          22:00 (unchanged)",
            "dawn:          06:30 -> 06:45 (would change)"])
        report = self.json("import", "--check", "-", stdin=wanted)
        self.assertEqual((report["changed"], report["outcome"]), (True, "would_change"))
        self.assertEqual([(item["setting"], item["old"], item["new"], item["outcome"], item["status"])
                          for item in report["items"]],
                         [("daytime_sleep", 900, 1200, "would_change", None),
                          ("dusk", "22:00", "22:00", "unchanged", None),
                          ("dawn", "06:30", "06:45", "would_change", None)])
        self.assertEqual(puts(self.agent), [])
        self.assertEqual(self.json("get", "daytime-sleep", "dawn"), {"daytime_sleep": 900, "dawn": "06:30"})

    def test_only_what_differs_is_put_and_values_compare_in_their_meaning(self):
        report = self.json("import", "-", stdin=document(daytime_sleep=1200, dusk="21:30", dawn="06:30"))
        self.assertEqual((report["changed"], report["outcome"]), (True, "applied"))
        self.assertEqual([item["outcome"] for item in report["items"]], ["applied", "applied", "unchanged"])
        self.assertEqual(len(puts(self.agent)), 2)
        # The same values in other forms: nothing to do, and nothing is sent.
        for form in [document(daytime_sleep="20m", dusk=1290, dawn="6:30"),
                     document(daytime_sleep="1200s", dusk="21:30", dawn=390),
                     document(nighttime_mode={"EnableState": True, "SleepDuration": "1h",
                                              "DuskMinutes": "21:30", "DawnMinutes": 390})]:
            with self.subTest(form):
                before = len(puts(self.agent))
                for check in ([], ["--check"]):
                    report = self.json("import", "-", *check, stdin=form)
                    self.assertEqual((report["changed"], report["outcome"]), (False, "unchanged"))
                    self.assertTrue(all(item["outcome"] == "unchanged" for item in report["items"]))
                self.assertEqual(len(puts(self.agent)), before)

    def test_force_puts_every_setting(self):
        wanted = document(daytime_sleep=900, dusk="21:00")
        report = self.json("import", "-", "--force", stdin=wanted)
        self.assertEqual((report["changed"], report["outcome"]), (True, "applied"))
        self.assertEqual([item["outcome"] for item in report["items"]], ["applied", "applied"])
        self.assertEqual(len(puts(self.agent)), 2)
        report = self.json("import", "-", "--force", stdin=wanted)
        self.assertEqual((report["changed"], report["outcome"]), (False, "applied"))
        self.assertEqual(len(puts(self.agent)), 4)

    def test_a_check_that_cannot_read_a_setting_fails(self):
        self.agent.stop()
        harness.clear_endpoint()
        refusing = self.start_agent("--refuse", "dusk_minutes=INVALID_DATA")
        report, stderr = self.failed_json(1, "import", "--check", "-", stdin=document(dusk="21:00", dawn="06:00"))
        self.assertEqual([item["outcome"] for item in report["items"]], ["not_sent", "would_change"])
        self.assertIn("dusk: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", stderr)
        self.assertEqual(puts(refusing), [])


class HangUp(EndpointTest):
    """SIGHUP during the puts: every change is put back, the report is written, exit 129."""

    def test_a_hang_up_during_a_put_restores_every_change(self):
        held_dusk = harness.HeldPut(1320, payload=1260)
        agent = self.start_scripted_agent({5: held_dusk})
        wanted = {"format": "vexoctl-settings/2",
                  "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}
        code, report, stderr = harness.interrupted_import(
            wanted, held_dusk.arrived, signal_number=signal.SIGHUP, sent=held_dusk.sent)
        self.assertEqual(code, 129, stderr)
        self.assertEqual((report["changed"], report["outcome"], report["interrupted"]),
                         (False, "rolled_back", True))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "restored"), ("dusk", "restored"), ("dawn", "not_sent")])
        self.assertIn("every change was put back after the interrupt", stderr)
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260)), (5, scalar(1320)),
                                        (3, scalar(900))])


def fill_queue_of(listener_path, backlog):
    """A listener that never accepts, its queue full: every further connect finds it busy."""
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    listener.bind(listener_path)
    listener.listen(backlog)
    queued = []
    while True:
        client = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        client.setblocking(False)
        try:
            client.connect(listener_path)
        except BlockingIOError:
            client.close()
            return listener, queued
        queued.append(client)


class UnreachableAgent(EndpointTest):
    """Exit status 3 with a failure document that names the reason the connect met."""

    COMMANDS = [["status"], ["get", "dusk"], ["set", "dusk", "21:00"], ["export", "-"],
                ["import", "-"], ["nighttime"]]

    def unreachable(self, reason, message, env=None):
        for command in self.COMMANDS:
            with self.subTest(command=command, reason=reason):
                stdin = document(dusk="21:00") if command[0] == "import" else None
                result = harness.vexoctl(*(command + ["--json"]), stdin=stdin, env=env)
                self.assertEqual(result.returncode, EXIT_UNREACHABLE, result.stderr)
                failure = json.loads(result.stdout)
                harness.validate(harness.command_of(command), failure)
                self.assertEqual((failure["error"]["reason"], failure["error"]["endpoint"]),
                                 (reason, harness.ENDPOINT))
                self.assertEqual(result.stderr, "vexoctl: %s\n" % failure["error"]["message"])
                self.assertTrue(failure["error"]["message"].startswith(message), failure)
        return failure

    def test_nothing_at_the_endpoint(self):
        self.unreachable("absent", "no agent: nothing serves %s (no such file" % harness.ENDPOINT)

    def test_a_socket_nobody_listens_on(self):
        os.makedirs(harness.PIPE_DIR, exist_ok=True)
        stale = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        stale.bind(harness.ENDPOINT)
        stale.close()
        self.unreachable("not_listening", "not listening: nobody listens at " + harness.ENDPOINT)

    def test_a_stalled_agent_is_busy_or_not_answering(self):
        os.makedirs(harness.PIPE_DIR, exist_ok=True)
        listener, queued = fill_queue_of(harness.ENDPOINT, 1)
        self.addCleanup(listener.close)
        for client in queued:
            self.addCleanup(client.close)
        self.COMMANDS = [["get", "dusk"]]
        self.unreachable("busy", "busy: every instance of %s is busy or not answering" % harness.ENDPOINT)
        metrics = harness.vexoctl("metrics")
        self.assertEqual(metrics.returncode, EXIT_UNREACHABLE, metrics.stderr)
        self.assertIn('vexo_agent_unreachable{reason="busy"} 1\n', metrics.stdout)

    def test_an_untrusted_agent_is_named(self):
        agent = self.start_agent()
        failure = self.unreachable("untrusted", "not trusted: the agent at %s runs under the account root "
                                   "(uid 0)" % harness.ENDPOINT,
                                   env=dict(os.environ, VEXO_AGENT_ACCOUNTS="nobody"))
        self.assertEqual(failure["error"]["account"], "root (uid 0)")
        self.assertEqual(agent.requests(), [])

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv"), "needs root and setpriv")
    def test_a_user_who_may_not_connect(self):
        self.start_agent()
        # The endpoint directory is the test's, mode 0700: nobody may not reach into it.
        env = dict(os.environ, VEXO_AGENT_ACCOUNTS="root")
        result = subprocess.run(["setpriv", "--reuid", "nobody", "--regid", "nogroup", "--clear-groups",
                                 harness.VEXOCTL, "get", "dusk", "--json"], capture_output=True, text=True,
                                env=env, timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, EXIT_UNREACHABLE, result.stderr)
        failure = json.loads(result.stdout)
        harness.validate("get", failure)
        self.assertEqual(failure["error"]["reason"], "access_denied")

    def test_the_reason_is_that_of_the_connect_with_clients_at_once(self):
        # Six at once, ten times: each run connects once, and names what that connect met.
        agent = self.start_scripted_agent()
        env = dict(os.environ, VEXO_AGENT_ACCOUNTS="nobody")
        for _ in range(10):
            runs = [subprocess.Popen([harness.VEXOCTL, "get", "dusk", "--json"], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, env=env) for _ in range(6)]
            for run in runs:
                stdout, stderr = run.communicate(timeout=harness.TIMEOUT)
                self.assertEqual(run.returncode, EXIT_UNREACHABLE, stderr)
                self.assertEqual(json.loads(stdout)["error"]["reason"], "untrusted", stderr)
        # Connections are accepted in their order: once this one is, every earlier one was.
        sentinel = harness.connect()
        self.addCleanup(sentinel.close)
        harness.wait_until(lambda: agent.connections >= 61)
        self.assertEqual(agent.connections, 61)
        self.assertEqual(agent.requests, [])

    def test_metrics_name_the_reason(self):
        for reason, env in [("absent", None), ("untrusted", dict(os.environ, VEXO_AGENT_ACCOUNTS="nobody"))]:
            with self.subTest(reason):
                if reason == "untrusted":
                    self.start_agent()
                result = harness.vexoctl("metrics", env=env)
                self.assertEqual(result.returncode, EXIT_UNREACHABLE, result.stderr)
                self.assertIn('vexo_agent_unreachable{reason="%s"} 1\n' % reason, result.stdout)
                self.assertIn("vexo_agent_reachable 0\n", result.stdout)


class MetricsDeadline(EndpointTest):
    """--deadline: once it has passed, the readings left are skipped and the file says so."""

    def test_a_stalled_reading_ends_at_the_deadline(self):
        over = threading.Event()
        self.addCleanup(over.set)
        arrived = threading.Event()

        def stall(item, direction, payload):
            arrived.set()
            over.wait(harness.TIMEOUT)
            return (0, scalar(1320))

        self.start_scripted_agent({5: stall})
        output = self.path("vexo.prom")
        # No limit per exchange: only the deadline ends the wait.
        result = harness.vexoctl("metrics", "--output", output, "--timeout", "0", "--deadline", "0.5")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertTrue(arrived.is_set() and not over.is_set(), "the agent never held the reading")
        with open(output) as file:
            samples = dict(line.rsplit(" ", 1) for line in file.read().splitlines()
                           if not line.startswith("#"))
        self.assertEqual(samples["vexo_up"], "0")
        self.assertEqual(samples["vexo_agent_reachable"], "1")
        self.assertGreater(int(samples["vexo_readings_skipped"]), 0)
        self.assertNotIn("vexo_dusk_seconds", samples)
        self.assertIn("the deadline has passed; it and the items after it are skipped", result.stderr)

    def test_seconds_are_plain_decimals(self):
        # strtod would take nan as no limit and 1e3 as 1000: both are refused, as words are.
        for arguments in (["get", "dusk", "--timeout"], ["--timeout"], ["metrics", "--deadline"]):
            for value in ["nan", "NaN", "-nan", "abc", "1e3", "inf", "-1", ""]:
                with self.subTest(arguments=arguments, value=value):
                    command = arguments + [value] + (["status"] if arguments == ["--timeout"] else [])
                    stderr = self.fails(2, *command)
                    self.assertIn("'%s' is not a number of seconds" % value, stderr)
        self.assertIn("'4294968' is out of range (0 to 4294967.295 s)", self.fails(2, "status", "--timeout", "4294968"))

if __name__ == "__main__":
    unittest.main()

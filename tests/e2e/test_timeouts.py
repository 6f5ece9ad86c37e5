"""vexoctl against an agent that stalls: every command gives up on an exchange after --timeout,
names the agent and the limit and exits 1; import puts back what it changed; metrics writes
vexo_up 0 after waiting out one limit; Ctrl+C before the first put of an import ends it with its
report."""

import json
import os
import re
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import GET, PUT, EndpointTest, scalar  # noqa: E402

import unittest  # noqa: E402

LATE = 0.6  # seconds an answer takes that is later than the limits the stalls test


class Stall:
    """The agent stalls on a request until the test ends, by when vexoctl has given up on it:
    no answer can come before the client's limit, however loaded the machine."""

    def __init__(self, test):
        self.arrived = threading.Event()
        self.over = threading.Event()
        test.addCleanup(self.over.set)

    def wait(self):
        self.arrived.set()
        self.over.wait(harness.TIMEOUT)

    def then(self, answer):
        """A script entry: the agent stalls, then answers."""
        def respond(item, direction, payload):
            self.wait()
            return answer
        return respond

    def holds(self):
        """The agent has the request and has not answered it."""
        return self.arrived.is_set() and not self.over.is_set()


class TimeLimits(EndpointTest):

    def test_a_read_gives_up_after_the_limit_and_names_the_agent_and_the_limit(self):
        stall = Stall(self)
        self.start_scripted_agent({5: stall.then((0, scalar(1320)))})
        result = harness.vexoctl("get", "dusk", "dawn", "--timeout", "0.3", "--json")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertTrue(stall.holds(), "the agent never had the request")
        report = json.loads(result.stdout)
        harness.validate("get", report)
        self.assertEqual(report["dusk"]["status"], {"value": 7, "name": "VEXO_CONFIG_STATUS_TIMEOUT"})
        self.assertIn("no answer from the agent at %s within 0.3 s" % harness.ENDPOINT, result.stderr)
        # Once the agent has stalled, the reads after it are not waited for either.
        self.assertEqual(report["dawn"]["status"]["value"], 7)

    def test_no_limit_waits_for_the_answer(self):
        self.start_scripted_agent({5: lambda item, direction, payload: (time.sleep(LATE), (0, scalar(1320)))[1]})
        self.assertEqual(self.ok("get", "dusk", "--timeout", "0"), "dusk: 22:00\n")
        self.assertEqual(self.ok("get", "dusk", "--timeout", "20"), "dusk: 22:00\n")

    def test_the_limit_must_be_a_number_of_seconds(self):
        for value in ["-1", "ten", "5000000"]:
            with self.subTest(value=value):
                self.assertIn("--timeout", self.fails(2, "get", "dusk", "--timeout", value))

    def test_an_import_that_times_out_puts_back_what_it_changed(self):
        stall = Stall(self)

        def dusk(item, direction, payload):
            if direction != PUT:
                return (0, scalar(1320))
            if payload == scalar(1260):  # the new value: the agent stalls on it
                stall.wait()
            return (0, b"")

        agent = self.start_scripted_agent({5: dusk})
        document = {"format": "vexoctl-settings/2",
                    "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}
        result = harness.vexoctl("import", "-", "--json", "--timeout", "0.5", stdin=json.dumps(document))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertTrue(stall.holds(), "the agent never had the put it stalls on")
        report = json.loads(result.stdout)
        harness.validate("import", report)
        self.assertEqual(report["outcome"], "rolled_back")
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "restored"), ("dusk", "restored"), ("dawn", "not_sent")])
        self.assertEqual(report["items"][1]["status"]["value"], 7)
        self.assertIn("dusk: no answer from the agent at %s within 0.5 s" % harness.ENDPOINT, result.stderr)
        self.assertIn("every change was put back", result.stderr)
        # The put that timed out may have been taken: it is put back too, newest first.
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260)), (5, scalar(1320)),
                                        (3, scalar(900))])

    def test_without_rollback_a_put_without_an_answer_is_unknown_and_the_rest_are_not_sent(self):
        stall = Stall(self)

        def dusk(item, direction, payload):
            if direction == PUT:
                stall.wait()
            return (0, scalar(1320) if direction != PUT else b"")

        agent = self.start_scripted_agent({5: dusk})
        document = {"format": "vexoctl-settings/2",
                    "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}
        result = harness.vexoctl("import", "-", "--json", "--no-rollback", "--timeout", "0.5",
                                 stdin=json.dumps(document))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertTrue(stall.holds())
        report = json.loads(result.stdout)
        harness.validate("import", report)
        self.assertEqual((report["changed"], report["outcome"]), (True, "partly_applied"))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "applied"), ("dusk", "unknown"), ("dawn", "not_sent")])
        self.assertEqual(report["items"][1]["status"]["value"], 7)
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260))], "nothing after the stall")

    def test_an_import_lists_what_it_could_not_put_back_once_the_agent_stalls(self):
        stall = Stall(self)
        stalled_on = []

        def stall_on_puts(item, direction, payload):
            if direction != PUT:
                return (0, harness.DEFAULT_ANSWERS[item])
            if payload in (scalar(300), scalar(1320)):  # the new dawn, and putting dusk back
                stalled_on.append((item, payload))
                stall.wait()
            return (0, b"")

        agent = self.start_scripted_agent({3: stall_on_puts, 5: stall_on_puts, 6: stall_on_puts})
        document = {"format": "vexoctl-settings/2",
                    "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}
        result = harness.vexoctl("import", "-", "--json", "--timeout", "0.5", stdin=json.dumps(document))
        self.assertEqual(result.returncode, 1, result.stderr)
        # The limit was waited out once for each of the two, and for nothing else.
        self.assertEqual(stalled_on, [(6, scalar(300)), (5, scalar(1320))])
        self.assertTrue(stall.holds())
        report = json.loads(result.stdout)
        harness.validate("import", report)
        self.assertEqual(report["outcome"], "partly_applied")
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "not_restored"), ("dusk", "not_restored"),
                          ("dawn", "restored")])
        self.assertIn("daytime_sleep (putting back): not tried", result.stderr)
        self.assertEqual([put for put in agent.puts() if put[0] == 3], [(3, scalar(1200))])

    def test_metrics_write_vexo_up_0_with_the_reason_after_one_limit(self):
        stall = Stall(self)
        agent = self.start_scripted_agent({3: stall.then((0, scalar(900)))})
        target = self.path("vexo.prom")
        result = harness.vexoctl("metrics", "--output", target, "--timeout", "0.5")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertTrue(stall.holds())
        # The items after the stalled one are not read: the limit is waited out once.
        self.assertEqual(agent.requests[-1], (3, GET, b""), "it waited out the limit once per item")
        with open(target) as file:
            text = file.read()
        self.assertIn("\nvexo_up 0\n", text)
        self.assertIn("\nvexo_agent_reachable 1\n", text)
        self.assertIn('vexo_read_failure_info{item="daytime_sleep_duration",status="timeout"} 1', text)
        self.assertEqual(len(re.findall(r"no answer from the agent at %s within 0.5 s" % re.escape(harness.ENDPOINT),
                                        result.stderr)), 1, result.stderr)

    def test_ctrl_c_before_the_first_put_ends_the_import_with_its_report(self):
        stall = Stall(self)
        agent = self.start_scripted_agent({5: stall.then((0, scalar(1320)))})
        document = {"format": "vexoctl-settings/2", "settings": {"daytime_sleep": 1200, "dusk": "21:00"}}
        # A limit that the interrupt beats however loaded the machine: it is sent once the agent
        # holds the read.
        code, report, stderr = harness.interrupted_import(document, stall.arrived, "--timeout", "20")
        self.assertEqual(code, 130, stderr)
        self.assertEqual((report["outcome"], report["interrupted"]), ("not_applied", True))
        self.assertEqual([item["outcome"] for item in report["items"]], ["not_sent", "not_sent"])
        self.assertIn("nothing written: interrupted before the first change", stderr)
        self.assertEqual(agent.puts(), [])

    def test_every_command_takes_the_limit(self):
        for words in harness_commands():
            text = self.ok(*(list(words) + ["--help"]))
            if words[0] not in ("help", "completion"):
                self.assertIn("--timeout", text, words)


def harness_commands():
    """The words of every command, from the completion script's list."""
    import test_cli  # noqa: E402
    return test_cli.COMMANDS


if __name__ == "__main__":
    unittest.main()

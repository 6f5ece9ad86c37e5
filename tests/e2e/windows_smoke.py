"""vexoctl.exe against vexo-agent-sim.exe under Wine, on the real named pipe.

The build writes the programs and the emulator's command to the JSON file
named by VEXO_WINDOWS_SMOKE. The test runs in the Wine session of the
Windows leg (windows/wine-session.sh), whose wineserver serves every process.
"""

import json
import os
import queue
import re
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True

with open(os.environ["VEXO_WINDOWS_SMOKE"]) as config_file:
    CONFIG = json.load(config_file)
EMULATOR = CONFIG["emulator"]
PIPE = "\\\\.\\pipe\\vexoConfigPipe"
TIMEOUT = 30

REQUEST_DAYTIME_SLEEP = "03000000" + "00" * 16   # GET item 3, no payload
ANSWER_DAYTIME_SLEEP = "0300000000000000000000008403000000000000"  # OK, 900 s
INVALID_DATA = "09000000"


# Wine turns the command line into UTF-16 from the locale's character set:
# a UTF-8 one, so that every name arrives as it was given.
ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8")


def windows(program, *arguments, **options):
    """A Popen of a cross-built program under the emulator."""
    return subprocess.Popen(EMULATOR + [CONFIG[program]] + list(arguments), env=ENVIRONMENT,
                            **dict({"encoding": "utf-8"}, **options))


def run(program, *arguments, cwd=None, binary=False, environment=None):
    """The program's run; its output as bytes when `binary`, else as UTF-8 text."""
    return subprocess.run(EMULATOR + [CONFIG[program]] + list(arguments), capture_output=True,
                          env=dict(ENVIRONMENT, **(environment or {})),
                          encoding=None if binary else "utf-8", timeout=TIMEOUT, cwd=cwd)


class Lines:
    """The lines of a stream, read by a thread, so that a wait can time out."""

    def __init__(self, stream):
        self.queue = queue.Queue()
        threading.Thread(target=self.read, args=(stream,), daemon=True).start()

    def read(self, stream):
        for line in stream:
            self.queue.put(line)
        self.queue.put(None)

    def next(self):
        try:
            return self.queue.get(timeout=TIMEOUT)
        except queue.Empty:
            raise AssertionError("no line within %d s" % TIMEOUT)


def stop(process):
    """Ctrl+C (Wine turns SIGINT into CTRL_C_EVENT); the exit status."""
    if process.poll() is None:
        process.send_signal(signal.SIGINT)
    try:
        return process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise


class WineTest(unittest.TestCase):
    def vexoctl(self, code, *arguments, cwd=None):
        """Runs vexoctl, expects the exit status, returns the result."""
        result = run("vexoctl", *arguments, cwd=cwd)
        self.assertEqual(result.returncode, code,
                         "vexoctl %s: %s%s" % (" ".join(arguments), result.stdout, result.stderr))
        return result

    def json(self, *arguments, cwd=None):
        return json.loads(self.vexoctl(0, *(list(arguments) + ["--json"]), cwd=cwd).stdout)

    def start(self, program, *arguments, stdin=None):
        process = windows(program, *arguments, stdin=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
        self.addCleanup(process.stderr.close)
        self.addCleanup(process.stdout.close)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        return process

    def start_trace(self, *arguments):
        trace = self.start("vexoctl", "trace", *arguments)
        self.assertIn("DBWIN_BUFFER until interrupted", trace.stderr.readline())
        return trace, Lines(trace.stdout)


class AgentTest(WineTest):
    """One agent for the class; each test leaves the agent's default settings."""

    @classmethod
    def setUpClass(cls):
        cls.log = tempfile.TemporaryFile(mode="w+")
        cls.agent = windows("agent", "--verbose", "--instances", "2", stdout=subprocess.PIPE,
                            stderr=cls.log)
        ready = cls.agent.stdout.readline()
        if "serving %s with 2 instances" % PIPE not in ready:
            cls.agent.kill()
            cls.agent.wait()
            cls.log.seek(0)
            raise RuntimeError("the agent did not start: %r %s" % (ready, cls.log.read()))

    @classmethod
    def tearDownClass(cls):
        code = stop(cls.agent)
        rest = cls.agent.stdout.read()
        cls.agent.stdout.close()
        cls.log.close()
        assert code == 0 and "vexo-agent-sim: stopped" in rest, (code, rest)

    def setUp(self):
        self.addCleanup(self.vexoctl, 0, "restore-defaults")

    def requests(self):
        self.log.seek(0)
        return [line for line in self.log.read().splitlines() if " -> " in line]


class WithAgent(AgentTest):
    def test_status_json(self):
        status = self.json("status")
        self.assertEqual(status["settings"]["daytime_sleep"], 900)
        self.assertEqual(status["settings"]["dusk"], "22:00")
        self.assertEqual(status["nighttime_mode"], {"EnableState": True, "SleepDuration": 3600,
                                                    "DuskMinutes": "22:00", "DawnMinutes": "06:30"})
        self.assertEqual(status["settings"]["feature_capability"]["value"], 7)
        self.assertEqual(status["last_cycle"]["WakeReason"],
                         {"value": 1, "name": "WAKEUP_RTC_TIMER", "text": "The agent's wake timer"})
        self.assertEqual(status["last_error"]["ErrorCode"]["name"], "PW_ERROR_OUTLOOK_NOT_RUNNING")

    def test_a_refused_reading_stands_in_its_place(self):
        # 10 s is below the reference agent's shortest sleep.
        result = self.vexoctl(1, "set", "daytime-sleep", "10s", "--json")
        self.assertEqual(json.loads(result.stdout)["daytime_sleep"]["status"],
                         {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"})

    def test_set_and_get_a_duration(self):
        self.vexoctl(0, "set", "daytime-sleep", "20m")
        self.assertEqual(self.json("get", "daytime-sleep"), {"daytime_sleep": 1200})

    def test_nighttime_configure_and_show(self):
        self.vexoctl(0, "nighttime", "configure", "--on", "--dusk", "21:30", "--dawn", "6:45",
                     "--sleep", "2h")
        self.assertEqual(self.json("nighttime"), {"nighttime_mode": {
            "EnableState": True, "SleepDuration": 7200, "DuskMinutes": "21:30", "DawnMinutes": "06:45"}})
        self.assertRegex(self.vexoctl(0, "nighttime", "show").stdout,
                         r"EnableState: +yes\n.*\nDuskMinutes: +21:30\nDawnMinutes: +06:45\n")

    def test_text_of_a_wake_reason(self):
        self.assertEqual(self.vexoctl(0, "text", "wake", "4").stdout,
                         "A known wireless network came in range\n")

    def test_export_then_import(self):
        with tempfile.TemporaryDirectory() as directory:
            self.vexoctl(0, "set", "dusk", "20:15")
            self.vexoctl(0, "export", "settings.json", cwd=directory)
            with open(os.path.join(directory, "settings.json")) as file:
                exported = json.load(file)
            self.assertEqual(exported["settings"]["dusk"], "20:15")
            self.vexoctl(0, "restore-defaults")
            self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
            self.vexoctl(0, "import", "settings.json", cwd=directory)
            self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})

    def test_metrics_replace_the_file_whole(self):
        with tempfile.TemporaryDirectory() as directory:
            target = os.path.join(directory, "vexo.prom")
            with open(target, "w") as file:
                file.write("old\n")
            for _ in range(2):
                self.assertEqual(self.vexoctl(0, "metrics", "--output", "vexo.prom", cwd=directory).stdout, "")
                with open(target, newline="") as file:
                    text = file.read()
                self.assertTrue(text.startswith("# HELP vexo_up "), text[:80])
                self.assertIn("\nvexo_up 1\n", text)
                self.assertIn('\nvexo_feature_capable{feature="remote-wake"} 1\n', text)
                self.assertEqual(os.listdir(directory), ["vexo.prom"])
            self.assertIn("cannot create a temporary file",
                          self.vexoctl(4, "metrics", "--output", "missing\\vexo.prom", cwd=directory).stderr)

    def test_a_bad_argument_sends_nothing(self):
        before = len(self.requests())
        stderr = self.vexoctl(2, "set", "daytime-sleep", "soon").stderr
        self.assertIn("'soon' is not a duration", stderr)
        self.assertEqual(len(self.requests()), before)

    def test_trace_receives_the_messages_of_another_process_with_its_id(self):
        trace, lines = self.start_trace()
        self.vexoctl(0, "get", "dusk")
        received = []
        while not received or not received[-1].endswith("] No more client, so close the pipe.\n"):
            received.append(lines.next())
        connect, close = [re.match(r"^\[(\d+)\] (.*\n)$", line) for line in received[-2:]]
        self.assertEqual((connect.group(2), close.group(2)),
                         ("Received request to connect to Vexo agent service.\n",
                          "No more client, so close the pipe.\n"))
        self.assertEqual(connect.group(1), close.group(1))
        self.assertIn("in use by another process", self.vexoctl(4, "trace").stderr)
        self.assertEqual(stop(trace), 0)

    def test_what_the_agent_refuses_to_start_with(self):
        # No folder stands for the pipes on Windows: the help offers none.
        cases = [([], 1, "%s is in use by another process" % PIPE),
                 (["--pipe-dir", "C:\\pipes"], 2, "--pipe-dir")]
        for arguments, code, message in cases:
            result = run("agent", *arguments)
            self.assertEqual(result.returncode, code, arguments)
            self.assertIn(message, result.stderr, arguments)
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
        help_text = run("agent", "--help").stdout
        self.assertIn("--state", help_text)
        self.assertNotIn("--pipe-dir", help_text)

    def test_raw_messages_each_get_one_answer_on_the_same_connection(self):
        # (message, expected answer); the oversized one is read to its end.
        cases = [(REQUEST_DAYTIME_SLEEP, ANSWER_DAYTIME_SLEEP),
                 ("ff*100000", "ffffffff" + INVALID_DATA + "00" * 12),
                 (REQUEST_DAYTIME_SLEEP, ANSWER_DAYTIME_SLEEP),
                 ("03", "00000000" + INVALID_DATA + "00" * 12),
                 (REQUEST_DAYTIME_SLEEP + "00", "03000000" + INVALID_DATA + "00" * 12),
                 ("", "00000000" + INVALID_DATA + "00" * 12),
                 (REQUEST_DAYTIME_SLEEP, ANSWER_DAYTIME_SLEEP)]
        result = run("raw_client", *[message for message, _ in cases])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.split(), ["connected"] + [answer for _, answer in cases])
        self.assertIn("malformed request of 65536+ bytes", "\n".join(self.requests()))

    def test_an_agent_whose_account_the_setting_leaves_out_is_named_and_sent_nothing(self):
        before = len(self.requests())
        untrusting = {"VEXO_AGENT_ACCOUNTS": "S-1-5-18"}
        result = run("vexoctl", "get", "dusk", environment=untrusting)
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertRegex(result.stderr, r"runs under the account \S+ \(S-1-5-21-[-0-9]+\), which is "
                                        r"not trusted; to trust it, name it in VEXO_AGENT_ACCOUNTS\n")
        # Entries that name no account are named, those that name one are not.
        garbled = run("vexoctl", "get", "dusk",
                      environment={"VEXO_AGENT_ACCOUNTS": "garbage, S-1-5-18, S-1-x, no-such-account-x"})
        self.assertEqual(garbled.returncode, 3, garbled.stderr)
        self.assertIn("name it in VEXO_AGENT_ACCOUNTS, where 'garbage', 'S-1-x' and 'no-such-account-x' name no "
                      "account (neither an account name nor a SID)\n", garbled.stderr)
        metrics = run("vexoctl", "metrics", environment=untrusting)
        self.assertEqual(metrics.returncode, 3, metrics.stderr)
        self.assertRegex(metrics.stdout, r'(?m)^vexo_agent_untrusted\{account=".+ \(S-1-5-21-[-0-9]+\)"\} 1$')
        self.assertEqual(len(self.requests()), before)

    def test_clients_beyond_the_instances_find_the_pipe_busy(self):
        holders = [self.start("raw_client", "hold", stdin=subprocess.PIPE) for _ in range(2)]
        for holder in holders:
            self.assertEqual(holder.stdout.readline(), "connected\n")
        stderr = self.vexoctl(3, "get", "dusk").stderr
        self.assertIn("busy: every instance of %s is busy or not answering" % PIPE, stderr)
        holders[0].stdin.write("\n")
        holders[0].stdin.close()
        self.assertEqual(holders[0].wait(TIMEOUT), 0)
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
        holders[1].stdin.close()


class NoAgent(WineTest):
    def test_no_agent_names_the_pipe_and_the_error(self):
        trace, lines = self.start_trace("--json")
        stderr = self.vexoctl(3, "status").stderr
        self.assertIn("no agent: nothing serves %s (no such pipe" % PIPE, stderr)
        received = [json.loads(lines.next()) for _ in range(2)]
        for line in received:
            self.assertIsInstance(line.pop("pid"), int)
            self.assertRegex(line.pop("time"), r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z$")
        self.assertEqual(received, [{"message": "Received request to connect to Vexo agent service.\n"},
                                    {"message": "Could not open pipe. GLE=2\n"}])
        self.assertEqual(stop(trace), 0)


if __name__ == "__main__":
    unittest.main()

"""`vexoctl metrics` against vexo-agent-sim: the exposition checked by promtool and
against the agent's state file, the atomic replacement of --output FILE, and the
shipped alert rules, systemd units and scheduled task."""

import json
import os
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import PUT, SOURCE_DIR, EndpointTest, connect, exchange, request  # noqa: E402

import unittest  # noqa: E402

MONITORING = os.path.join(SOURCE_DIR, "packaging", "metrics")
RULES = os.path.join(MONITORING, "prometheus", "vexo-alerts.yml")
RULE_TESTS = os.path.join(os.path.dirname(__file__), "metrics_alerts_test.yml")

EXIT_OK, EXIT_REFUSED, EXIT_UNREACHABLE, EXIT_LOCAL = 0, 1, 3, 4
REMOTE_WAKE_STATE = 10


def promtool(*arguments, stdin=None):
    tool = shutil.which("promtool")
    if tool is None:
        raise AssertionError("promtool is missing: `make test-native` unpacks it into the build tree (scripts/fetch-promtool.sh)")
    return subprocess.run([tool] + list(arguments), input=stdin, capture_output=True, text=True,
                          timeout=harness.TIMEOUT)


def library_version():
    with open(os.path.join(SOURCE_DIR, "include", "vexo", "Version.h")) as header:
        return re.search(r'#define VEXO_VERSION_STRING "([^"]+)"', header.read()).group(1)


SAMPLE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(?:\{(.*)\})? (-?\d+)$')
LABEL = re.compile(r'([a-zA-Z_][a-zA-Z0-9_]*)="((?:[^"\\]|\\.)*)",?')


def parse(text):
    """{(name, frozenset of label pairs): value} of an exposition; fails on a line it cannot read."""
    samples = {}
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        match = SAMPLE.match(line)
        assert match, "not a sample line: %r" % line
        name, labels, value = match.groups()
        pairs = frozenset(LABEL.findall(labels or ""))
        key = (name, pairs)
        assert key not in samples, "a sample twice: %r" % line
        samples[key] = int(value)
    return samples


def key(metric, **labels):
    return (metric, frozenset(labels.items()))


# Members of the enumerations as the labels name them: the member's name after
# the family's prefix, in lower case.
def words(enum_name, prefix):
    return [(name[len(prefix):].lower(), value) for name, value in harness.enum_members(enum_name)]


FEATURES = [("periodic-wake", 1), ("net-detect", 2), ("remote-wake", 4)]
LAUNCH_CONDITIONS = [("any", 1), ("ac", 2), ("dc", 4), ("daily", 8), ("weekly", 16), ("monthly", 32),
                     ("quarterly", 64)]
WEEKDAYS = [("sunday", 1), ("monday", 2), ("tuesday", 4), ("wednesday", 8), ("thursday", 16), ("friday", 32),
            ("saturday", 64)]
ERROR_RANGES = {"all": (-2**31, 2**31 - 1), "periodic-wake": (1000, 1999), "net-detect": (2000, 2999),
                "remote-wake": (3000, 3999)}


def error_names():
    return {value: name.lower() for name, value in harness.enum_members("VEXO_ERROR_CODE")}


def expected_metrics(state, reachable=True):
    """The samples `vexoctl metrics` writes for an agent holding `state` (its state file)."""
    expected = {}

    def put(metric, value, **labels):
        expected[key(metric, **labels)] = int(value)

    def bits(name, label, members, value, **labels):
        named = 0
        for word, bit in members:
            put(name, value & bit != 0, **labels, **{label: word})
            named |= bit
        for bit in range(32):
            if value & ~named & (1 << bit):
                put(name, 1, **labels, **{label: "0x%X" % (1 << bit)})

    def state_set(name, label, members, value, **labels):
        for word, member in members:
            put(name, member == value, **labels, **{label: word})
        if value not in [member for _, member in members]:
            put(name, 1, **labels, **{label: str(value)})

    put("vexo_up", reachable)
    put("vexo_agent_reachable", reachable)
    put("vexo_library_info", 1, version=library_version())
    if not reachable:
        put("vexo_agent_unreachable", 1, reason="absent")
        return expected
    put("vexo_read_failures", 0)
    put("vexo_readings_skipped", 0)

    settings, platform = state["settings"], state["platform"]
    put("vexo_enabled", settings["enabled"])
    put("vexo_daytime_sleep_duration_seconds", settings["daytime_sleep_seconds"])
    put("vexo_nighttime_sleep_duration_seconds", settings["nighttime_sleep_seconds"])
    put("vexo_dusk_seconds", settings["dusk_minutes"] * 60)
    put("vexo_dawn_seconds", settings["dawn_minutes"] * 60)
    put("vexo_remote_wake_enabled", settings["remote_wake"])
    put("vexo_enterprise_mode_enabled", settings["enterprise_mode"])
    put("vexo_hibernate_policy_disabled", settings["hibernate_disabled"])
    put("vexo_bios_or_disk_password_set", settings["bios_or_disk_password"])
    put("vexo_platform_remote_wake_on_s4_capability", platform["remote_wake_on_s4_capability"])
    put("vexo_wake_from_s4_supported", platform["wake_from_s4_supported"])
    put("vexo_hibernate_timeout_seconds", platform["hibernate_timeout_seconds"])
    put("vexo_outlook_connect_time_seconds", platform["outlook_connect_seconds"])
    put("vexo_check_update_state", platform["check_update_state"])
    put("vexo_software_update_status", state["software_update"]["status"])
    put("vexo_cycles_total", state["cycle_count"])
    put("vexo_errors_total", state["error_count"])
    available = (3 if settings["enabled"] else 0) | (4 if settings["remote_wake"] else 0)
    bits("vexo_feature_available", "feature", FEATURES, available & platform["feature_capability"])
    bits("vexo_feature_capable", "feature", FEATURES, platform["feature_capability"])
    bits("vexo_isv_app_launch_condition", "condition", LAUNCH_CONDITIONS, platform["isv_launch_condition"])

    put("vexo_nighttime_mode_enabled", settings["nighttime_mode"])
    put("vexo_nighttime_mode_sleep_duration_seconds", settings["nighttime_sleep_seconds"])
    put("vexo_nighttime_mode_dusk_seconds", settings["dusk_minutes"] * 60)
    put("vexo_nighttime_mode_dawn_seconds", settings["dawn_minutes"] * 60)
    put("vexo_weekend_mode_enabled", settings["weekend_mode"])
    put("vexo_weekend_mode_sleep_duration_seconds", settings["weekend_sleep_seconds"])
    bits("vexo_weekend_mode_day", "day", WEEKDAYS, settings["weekend_days"])

    numbers = [
        ("SleepTimeStamp", "vexo_cycle_sleep_timestamp_seconds"), ("WakeTimeStamp", "vexo_cycle_wake_timestamp_seconds"),
        ("WakeDuration", "vexo_cycle_wake_duration_seconds"), ("IPConnectionSeconds", "vexo_cycle_ip_connection_seconds"),
        ("OutlookEmailReceived", "vexo_cycle_outlook_emails_received"),
        ("OutlookEmailSent", "vexo_cycle_outlook_emails_sent"),
        ("POP3PacketReceived", "vexo_cycle_pop3_packets_received"),
        ("IMAPPacketReceived", "vexo_cycle_imap_packets_received"),
        ("MediaTrafficDetected", "vexo_cycle_media_traffic_detected"),
        ("HasNetworkConnection", "vexo_cycle_network_connection"),
        ("HasInternetConnection", "vexo_cycle_internet_connection"), ("RadioStateOn", "vexo_cycle_radio_on"),
        ("SystemPowerStateBeforeWakeup", "vexo_cycle_system_power_state_before_wakeup"),
        ("RemoteWakeEnabled", "vexo_cycle_remote_wake_enabled"), ("NetDetectEnabled", "vexo_cycle_net_detect_enabled"),
        ("PerioidicWakeEnabled", "vexo_cycle_periodic_wake_enabled"),
        ("OverTemperatureDetected", "vexo_cycle_over_temperature_detected"),
        ("BatteryLevel", "vexo_cycle_battery_level_percent"),
        ("TimeToRegisterSession", "vexo_cycle_time_to_register_session_seconds"),
        ("PlatformWakeState", "vexo_cycle_platform_wake_state"),
    ]
    for which, cycle in zip(["last", "previous"], state["cycles"]):
        for field, name in numbers:
            put(name, cycle[field], cycle=which)
        for network in ["LAN", "WLAN", "Other"]:
            put("vexo_cycle_platform_wake_substate", cycle["PlatformWakeSubstate" + network], cycle=which,
                network=network.lower())
        state_set("vexo_cycle_wake_reason", "reason", words("VEXO_WAKEUP_REASON", "WAKEUP_"), cycle["WakeReason"],
                  cycle=which)
        state_set("vexo_cycle_suspend_reason", "reason", words("VEXO_SUSPEND_REASON", "SUSPEND_"),
                  cycle["SleepReason"], cycle=which)
        state_set("vexo_cycle_state_before_suspend", "state", words("VEXO_STATES", "STATE_"),
                  cycle["VEXOStateBeforeSuspend"], cycle=which)
        state_set("vexo_cycle_remote_wake_adapter", "adapter",
                  words("RemoteWakeNicSelection", "E_VEXO_RW_NIC_SELECT_"), cycle["NicSelectedForRW"], cycle=which)
        state_set("vexo_cycle_power_source", "source", words("SystemPowerSource", "E_VEXO_POWER_SOURCE_"),
                  cycle["PowerSource"], cycle=which)

    names = error_names()
    for history, (low, high) in ERROR_RANGES.items():
        entries = [entry for entry in state["errors"] if low <= entry["ErrorCode"] <= high]
        for which, entry in zip(["last", "previous"], entries):
            put("vexo_error_timestamp_seconds", entry["ErrorTimeStamp"], history=history, entry=which)
            put("vexo_error_code", entry["ErrorCode"], history=history, entry=which,
                name=names.get(entry["ErrorCode"], str(entry["ErrorCode"])))
    return expected


def without(samples, *names, **labels):
    """The samples but those of the named families that carry all of `labels`."""
    return {(name, pairs): value for (name, pairs), value in samples.items()
            if not (name in names and set(labels.items()) <= pairs)}


class MetricsTest(EndpointTest):
    def metrics(self, *arguments, code=EXIT_OK):
        result = harness.vexoctl("metrics", *arguments)
        self.assertEqual(result.returncode, code, result.stderr)
        return result

    def assertValidExposition(self, text):
        checked = promtool("check", "metrics", stdin=text)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))

    def agent_state(self, change=None, *arguments):
        """Starts an agent with its state file, changed by `change` first; returns the state it holds."""
        path = self.path("state.json")
        if change is not None:
            first = harness.Agent(state=path)
            first.stop()
            first.log_file.close()
            with open(path) as file:
                state = json.load(file)
            change(state)
            with open(path, "w") as file:
                json.dump(state, file)
        self.start_agent(*arguments, state=path)
        with open(path) as file:
            return json.load(file)


class MetricsReadings(MetricsTest):
    def test_the_exposition_holds_what_the_agent_holds(self):
        state = self.agent_state()
        text = self.metrics().stdout
        self.assertValidExposition(text)
        self.assertEqual(parse(text), expected_metrics(state))
        self.assertIn("# TYPE vexo_cycles_total counter\n", text)
        self.assertIn('vexo_cycle_wake_reason{cycle="last",reason="rtc_timer"} 1\n', text)
        self.assertIn('vexo_feature_capable{feature="remote-wake"} 1\n', text)

    def test_other_values_and_values_no_member_names(self):
        def change(state):
            state["settings"].update(remote_wake=True, enterprise_mode=True, hibernate_disabled=True,
                                     bios_or_disk_password=True, weekend_mode=True, weekend_days=0x3E,
                                     dusk_minutes=1234, dawn_minutes=321, daytime_sleep_seconds=4321)
            state["platform"].update(feature_capability=0x105, isv_launch_condition=0x41, wake_from_s4_supported=0,
                                     check_update_state=0xFFFFFFFF)
            state["cycles"][0].update(WakeReason=42, PowerSource=1, SleepTimeStamp=-5, BatteryLevel=-1)
            state["cycles"][1].update(NicSelectedForRW=15, VEXOStateBeforeSuspend=-3)
            state["errors"].insert(0, {"ErrorCode": 4321, "ErrorTimeStamp": 1234567890123})
            state["cycle_count"] = 0xFFFFFFFF

        state = self.agent_state(change)
        text = self.metrics().stdout
        self.assertValidExposition(text)
        samples = parse(text)
        self.assertEqual(samples, expected_metrics(state))
        self.assertEqual(samples[key("vexo_cycle_wake_reason", cycle="last", reason="42")], 1)
        self.assertEqual(samples[key("vexo_feature_capable", feature="0x100")], 1)
        self.assertEqual(samples[key("vexo_error_code", history="all", entry="last", name="4321")], 4321)
        self.assertEqual(samples[key("vexo_check_update_state")], 0xFFFFFFFF)

    def test_an_agent_without_history_gives_no_cycle_or_error_samples(self):
        def change(state):
            state.update(cycles=[], errors=[])

        state = self.agent_state(change)
        text = self.metrics().stdout
        self.assertValidExposition(text)
        samples = parse(text)
        self.assertEqual(samples, expected_metrics(state))
        self.assertFalse([name for name, _ in samples if name.startswith(("vexo_cycle_", "vexo_error_"))])
        self.assertEqual(samples[key("vexo_up")], 1)

    def test_a_refused_item_is_a_failure_and_never_a_value(self):
        refused = {"nighttime_mode": "invalid_id", "feature_availability": "invalid_id",
                   "remote_wake_state": "invalid_data", "wake_from_s4_supported": "invalid_id",
                   "software_update_status": "unable_to_update_registry", "last_cycle": "failed",
                   "last_rw_error": "invalid_id"}
        arguments = []
        for item, status in refused.items():
            arguments += ["--refuse", item + "=" + status]
        state = self.agent_state(None, *arguments)
        result = self.metrics(code=EXIT_REFUSED)
        self.assertValidExposition(result.stdout)
        for item in refused:
            self.assertIn("metrics: %s: no reading" % item, result.stderr)

        expected = expected_metrics(state)
        expected = without(expected, "vexo_nighttime_mode_enabled", "vexo_nighttime_mode_sleep_duration_seconds",
                           "vexo_nighttime_mode_dusk_seconds", "vexo_nighttime_mode_dawn_seconds",
                           "vexo_feature_available", "vexo_remote_wake_enabled", "vexo_wake_from_s4_supported",
                           "vexo_software_update_status")
        expected = {(name, pairs): value for (name, pairs), value in expected.items()
                    if not (name.startswith("vexo_cycle_") and ("cycle", "last") in pairs)
                    and not (name.startswith("vexo_error_") and {("history", "remote-wake"), ("entry", "last")} <= pairs)}
        expected[key("vexo_up")] = 0
        expected[key("vexo_read_failures")] = len(refused)
        for item, status in refused.items():
            expected[key("vexo_read_failure_info", item=item, status=status)] = 1
        self.assertEqual(parse(result.stdout), expected)

    def test_no_agent_is_exit_3_with_vexo_up_0(self):
        result = self.metrics(code=EXIT_UNREACHABLE)
        self.assertIn("no agent: nothing serves " + harness.ENDPOINT, result.stderr)
        self.assertValidExposition(result.stdout)
        self.assertEqual(parse(result.stdout), expected_metrics(None, reachable=False))


def ignore_file_size_limit_signal():
    """In the child: writes past 4 KiB fail with EFBIG instead of raising SIGXFSZ."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))


class MetricsFile(MetricsTest):
    """--output FILE: written whole or not at all."""

    def setUp(self):
        super().setUp()
        self.folder = self.path("textfile")
        os.mkdir(self.folder)
        self.target = os.path.join(self.folder, "vexo.prom")

    def read(self, path=None):
        with open(path or self.target) as file:
            return file.read()

    def write_old(self, text="vexo_up 1\n"):
        with open(self.target, "w") as file:
            file.write(text)

    def test_the_file_holds_what_standard_output_shows(self):
        self.start_agent()
        text = self.metrics().stdout
        self.write_old()
        os.chmod(self.target, 0o640)
        self.assertEqual(self.metrics("--output", self.target).stdout, "")
        self.assertEqual(self.read(), text)
        self.assertEqual(stat.S_IMODE(os.stat(self.target).st_mode), 0o640, "the old file's permissions")
        self.assertEqual(os.listdir(self.folder), ["vexo.prom"], "no temporary file is left")

        os.remove(self.target)
        umask = os.umask(0o022)
        self.addCleanup(os.umask, umask)
        self.metrics("--output", self.target)
        self.assertEqual(stat.S_IMODE(os.stat(self.target).st_mode), 0o644, "readable by the collector")

    def test_a_link_keeps_naming_the_file_it_names(self):
        self.start_agent()
        real = os.path.join(self.folder, "real.prom")
        with open(real, "w") as file:
            file.write("old\n")
        os.symlink("real.prom", self.target)
        self.metrics("--output", self.target)
        self.assertTrue(os.path.islink(self.target))
        self.assertIn("vexo_up 1\n", self.read(real))

    def test_no_agent_writes_vexo_up_0_over_the_old_file(self):
        self.write_old()
        result = self.metrics("--output", self.target, code=EXIT_UNREACHABLE)
        self.assertIn("no agent: nothing serves " + harness.ENDPOINT, result.stderr)
        self.assertEqual(parse(self.read()), expected_metrics(None, reachable=False))

    def test_a_file_that_cannot_be_written_is_exit_4_and_the_old_file_stays(self):
        self.start_agent()
        old = "vexo_up 1\n# the old file\n"
        # (target, what the child does first, what names the failure)
        cases = [
            (os.path.join(self.folder, "missing", "vexo.prom"), None, "cannot create a temporary file"),
            (self.folder, None, "Is a directory"),
            (self.target, ignore_file_size_limit_signal, "File too large"),
            ("/dev/full", None, "No space left on device"),
        ]
        for target, before, named in cases:
            with self.subTest(target=target):
                self.write_old(old)
                result = subprocess.run([harness.VEXOCTL, "metrics", "--output", target], capture_output=True,
                                        text=True, timeout=harness.TIMEOUT, preexec_fn=before)
                self.assertEqual(result.returncode, EXIT_LOCAL, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertEqual(self.read(), old)
                self.assertEqual(sorted(os.listdir(self.folder)), ["vexo.prom"], "no temporary file is left")

    def test_standard_output_that_cannot_be_written_is_exit_4(self):
        self.start_agent()
        with open("/dev/full", "w") as full:
            result = subprocess.run([harness.VEXOCTL, "metrics"], stdout=full, stderr=subprocess.PIPE, text=True,
                                    timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, EXIT_LOCAL, result.stderr)
        self.assertIn("standard output", result.stderr)

    def test_no_agent_and_no_file_is_exit_4(self):
        result = self.metrics("--output", os.path.join(self.folder, "missing", "vexo.prom"), code=EXIT_LOCAL)
        self.assertIn("no agent: nothing serves " + harness.ENDPOINT, result.stderr)

    def test_a_reader_never_sees_a_partial_file(self):
        self.start_agent()
        # Remote wake on and off between the writes: two different whole files.
        connection = connect()
        self.addCleanup(connection.close)

        def remote_wake(on):
            _, status, _, _ = exchange(connection, request(REMOTE_WAKE_STATE, PUT, struct.pack("<I", on)))
            self.assertEqual(status, 0)

        wholes = set()
        for on in (1, 0):
            remote_wake(on)
            wholes.add(self.metrics().stdout)
        self.assertEqual(len(wholes), 2)
        self.metrics("--output", self.target)

        stop = threading.Event()
        reads, partial = [0], []

        def reader():
            while not stop.is_set():
                with open(self.target) as file:
                    text = file.read()
                reads[0] += 1
                if text not in wholes:
                    partial.append(text)
                    return

        thread = threading.Thread(target=reader)
        thread.start()
        try:
            for run in range(60):
                # The reader has read since the last write, however the threads are scheduled.
                harness.wait_until(lambda: reads[0] > run or partial)
                remote_wake(run % 2)
                self.metrics("--output", self.target)
        finally:
            stop.set()
            thread.join(harness.TIMEOUT)
        self.assertEqual(partial, [])
        self.assertGreaterEqual(reads[0], 60)
        self.assertEqual(os.listdir(self.folder), ["vexo.prom"], "no temporary file is left")


class MonitoringFiles(MetricsTest):
    """The alert rules, the systemd units and the scheduled task that are shipped."""

    def test_the_alert_rules_are_valid_and_fire_as_their_tests_say(self):
        checked = promtool("check", "rules", RULES)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertIn("SUCCESS", checked.stdout)
        tested = promtool("test", "rules", RULE_TESTS)
        self.assertEqual(tested.returncode, 0, tested.stdout + tested.stderr)

    def units(self):
        """The service with ExecStart naming the vexoctl under test, and the timer, in a scratch folder."""
        folder = self.path("units")
        os.mkdir(folder)
        with open(os.path.join(MONITORING, "systemd", "vexo-metrics.service.in")) as file:
            service = file.read()
        self.assertEqual(service.count("@VEXOCTL@"), 1)
        with open(os.path.join(folder, "vexo-metrics.service"), "w") as file:
            file.write(service.replace("@VEXOCTL@", os.path.abspath(harness.VEXOCTL)))
        shutil.copy(os.path.join(MONITORING, "systemd", "vexo-metrics.timer"), folder)
        return [os.path.join(folder, name) for name in ("vexo-metrics.service", "vexo-metrics.timer")]

    def test_the_systemd_units_verify(self):
        if shutil.which("systemd-analyze") is None:
            self.skipTest("systemd-analyze is not installed")
        result = subprocess.run(["systemd-analyze", "verify", "--man=no"] + self.units(), capture_output=True, text=True,
                                timeout=harness.TIMEOUT)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_the_service_writes_the_collectors_file(self):
        service, timer = self.units()
        with open(service) as file:
            unit = file.read()
        command = re.search(r"^ExecStart=(.*)$", unit, re.M).group(1).split()
        self.assertEqual(command[1:3], ["metrics", "--output"])
        self.assertEqual(command[3], "/var/lib/prometheus/node-exporter/vexo.prom")
        # The unit's own limit sits above vexoctl's deadline for the run, which is above the limit
        # of an exchange.
        self.assertEqual((command[4], command[6]), ("--timeout", "--deadline"))
        self.assertLess(float(command[5]), float(command[7]))
        self.assertLess(float(command[7]) + 5, int(re.search(r"^TimeoutStartSec=(\d+)s$", unit, re.M).group(1)))
        self.assertIn("ReadWritePaths=-/var/lib/prometheus/node-exporter\n", unit)
        self.assertIn("SuccessExitStatus=1 3\n", unit)
        with open(timer) as file:
            self.assertIn("OnUnitActiveSec=1min\n", file.read())

        self.start_agent()
        target = self.path("vexo.prom")
        result = subprocess.run(command[:3] + [target] + command[4:], capture_output=True, text=True,
                                timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertValidExposition(self.read_file(target))

    def read_file(self, path):
        with open(path) as file:
            return file.read()

    def test_the_scheduled_task_runs_vexoctl_every_minute_for_windows_exporter(self):
        namespace = {"t": "http://schemas.microsoft.com/windows/2004/02/mit/task"}
        task = ElementTree.parse(os.path.join(MONITORING, "windows", "vexo-metrics-task.xml")).getroot()
        self.assertEqual(task.tag, "{%s}Task" % namespace["t"])
        self.assertEqual(task.findtext("t:Triggers/t:TimeTrigger/t:Repetition/t:Interval", namespaces=namespace),
                         "PT1M")
        self.assertEqual(task.findtext("t:Settings/t:WakeToRun", namespaces=namespace), "false")
        self.assertEqual(task.findtext("t:Settings/t:MultipleInstancesPolicy", namespaces=namespace), "IgnoreNew")
        self.assertEqual(task.findtext("t:Principals/t:Principal/t:UserId", namespaces=namespace), "S-1-5-18")
        command = task.findtext("t:Actions/t:Exec/t:Command", namespaces=namespace)
        arguments = task.findtext("t:Actions/t:Exec/t:Arguments", namespaces=namespace)
        self.assertTrue(command.endswith("\\vexoctl.exe"), command)
        self.assertEqual(arguments, 'metrics --output "C:\\Program Files\\windows_exporter\\textfile_inputs\\vexo.prom"'
                                    ' --timeout 10 --deadline 90')
        # The task's own limit sits above vexoctl's deadline for the run.
        minutes = re.fullmatch(r"PT(\d+)M", task.findtext("t:Settings/t:ExecutionTimeLimit", namespaces=namespace))
        self.assertLess(float(arguments.split()[-1]) + 5, 60 * int(minutes.group(1)))


if __name__ == "__main__":
    unittest.main()

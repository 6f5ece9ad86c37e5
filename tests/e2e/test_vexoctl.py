"""vexoctl as a process against vexo-agent-sim as a process, on the real endpoint."""

import codecs
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import EndpointTest, enum_members  # noqa: E402

import unittest  # noqa: E402

SAT_SUN = {"value": 65, "names": ["E_VEXO_WEEKDAY_SUNDAY", "E_VEXO_WEEKDAY_SATURDAY"]}
NIGHTTIME_DEFAULTS = {"EnableState": True, "SleepDuration": 3600, "DuskMinutes": "22:00",
                      "DawnMinutes": "06:30"}


class ReadingCommands(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_status_shows_settings_modes_cycle_and_error_with_texts(self):
        status = self.json("status")
        self.assertEqual(status["settings"]["enabled"], True)
        self.assertEqual(status["settings"]["daytime_sleep"], 900)
        self.assertEqual(status["settings"]["dusk"], "22:00")
        self.assertEqual(status["settings"]["hibernate_option"], True)
        self.assertEqual(status["settings"]["feature_capability"],
                         {"value": 7, "names": ["E_VEXO_FEATURE_CAPABLE_PW", "E_VEXO_FEATURE_CAPABLE_ND",
                                                "E_VEXO_FEATURE_CAPABLE_RW"]})
        self.assertEqual(status["nighttime_mode"], NIGHTTIME_DEFAULTS)
        self.assertEqual(status["weekend_mode"], {"EnableState": False, "DaysSelected": SAT_SUN,
                                                  "SleepDuration": 7200})
        self.assertEqual(status["last_cycle"]["WakeReason"],
                         {"value": 1, "name": "WAKEUP_RTC_TIMER", "text": "The agent's wake timer"})
        self.assertEqual(status["last_error"]["ErrorCode"]["name"], "PW_ERROR_OUTLOOK_NOT_RUNNING")
        self.assertIn("mail client was not running", status["last_error"]["ErrorCode"]["text"])

        text = self.ok("status")
        self.assertRegex(text, r"Dusk: +22:00")
        self.assertRegex(text, r"Night-time mode: +on, sleep 1h, 22:00 to 06:30")
        self.assertRegex(text, r"Features capable: +periodic-wake, net-detect, remote-wake \(0x7\)")
        self.assertIn("WAKEUP_RTC_TIMER (1): The agent's wake timer", text)
        self.assertIn("awake 1m35s (95 s)", text)
        self.assertNotIn("[?]", text)

    def test_get_reads_every_scalar_setting(self):
        values = self.json("get")
        expected = {
            "enabled": True, "daytime_sleep": 900, "nighttime_sleep": 3600, "dusk": "22:00",
            "dawn": "06:30", "remote_wake": False, "enterprise_mode": False, "hibernate_option": True,
            "bios_password": False, "cycles": 42, "error_count": 9,
            "feature_availability": {"value": 3, "names": ["E_VEXO_FEATURE_AVAILABLE_PW",
                                                           "E_VEXO_FEATURE_AVAILABLE_ND"]},
            "feature_capability": {"value": 7, "names": ["E_VEXO_FEATURE_CAPABLE_PW",
                                                         "E_VEXO_FEATURE_CAPABLE_ND",
                                                         "E_VEXO_FEATURE_CAPABLE_RW"]},
            "rw_on_s4_capability": 1, "wake_from_s4": True, "hibernate_timeout": 10800,
            "outlook_connect_time": 12,
            "launch_condition": {"value": 10, "names": ["E_VEXO_ISV_APP_LAUNCH_CONDITION_AC",
                                                        "E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY"]},
            "check_update_state": 1, "software_update_status": 1,
        }
        self.assertEqual(values, expected)
        self.assertEqual(self.json("get", "dusk", "cycles"), {"dusk": "22:00", "cycles": 42})
        text = self.ok("get")
        for line in [r"daytime-sleep: +15m \(900 s\)", r"launch-condition: +ac, daily \(0xA\)",
                     r"software-update-status: +1 \(a number the agent defines\)",
                     r"wake-from-s4: +yes"]:
            self.assertRegex(text, line)

    def test_modes_show(self):
        self.assertEqual(self.json("nighttime"), {"nighttime_mode": NIGHTTIME_DEFAULTS})
        self.assertEqual(self.json("nighttime", "show"), self.json("nighttime"))
        self.assertEqual(self.json("weekend", "show")["weekend_mode"]["DaysSelected"], SAT_SUN)
        self.assertRegex(self.ok("weekend"), r"DaysSelected: +sat,sun")
        self.assertRegex(self.ok("nighttime"), r"SleepDuration: +1h \(3600 s\)\nDuskMinutes: +22:00")

    def test_errors_with_texts_and_an_entry_the_agent_does_not_have(self):
        errors = self.json("errors")
        self.assertEqual(errors["last_error"]["ErrorCode"]["value"], 1017)
        self.assertEqual(errors["previous_error"]["ErrorCode"]["name"], "RW_ERROR_CERTIFICATE_FAILED")
        self.assertEqual(errors["last_periodic_wake_error"]["ErrorCode"]["value"], 1017)
        self.assertEqual(errors["previous_periodic_wake_error"]["ErrorCode"]["name"], "PW_ERROR_BATTERY_LOW")
        self.assertEqual(errors["last_net_detect_error"]["ErrorCode"]["name"],
                         "ND_ERROR_INIT_NOT_FINISHED_INTIME")
        self.assertIsNone(errors["previous_net_detect_error"])
        self.assertEqual(errors["previous_remote_wake_error"]["ErrorCode"]["value"], 3000)
        for entry in filter(None, errors.values()):
            self.assertTrue(entry["ErrorCode"]["text"])
            self.assertGreater(entry["ErrorTimeStamp"], 0)
        self.assertRegex(self.ok("errors"), r"Previous net-detect error: +none")

    def test_cycles_with_names_and_the_agents_words_for_their_reasons(self):
        last = self.json("cycle", "last")["last_cycle"]
        self.assertEqual(last, self.json("cycle")["last_cycle"])
        previous = self.json("cycle", "previous")["previous_cycle"]
        self.assertLess(previous["WakeTimeStamp"], last["SleepTimeStamp"])
        self.assertEqual(previous["WakeReason"], {"value": 5, "name": "WAKEUP_REMOTEWAKE_LAN",
                                                  "text": "A remote wake request on the wired network"})
        self.assertEqual(previous["SleepReason"]["text"], "The remote wake session ended")
        self.assertEqual(previous["VEXOStateBeforeSuspend"]["text"], "Working, woken remotely")
        self.assertEqual(previous["NicSelectedForRW"], {"value": 1, "name": "E_VEXO_RW_NIC_SELECT_LAN"})
        self.assertEqual(previous["PowerSource"], {"value": 0, "name": "E_VEXO_POWER_SOURCE_AC"})
        self.assertEqual(last["KeepAliveServerName"], "keepalive.example.com")
        self.assertNotIn("KARate", last, "the library does not fill it")
        text = self.ok("cycle", "previous")
        self.assertRegex(text, r"WakeReason: +WAKEUP_REMOTEWAKE_LAN \(5\): A remote wake request")
        self.assertRegex(text, r"WakeDuration: +42 s")
        self.assertRegex(text, r"SystemPowerStateBeforeWakeup: +3 \(a number the agent defines\)")

    def test_a_text_for_every_member_of_the_four_enumerations(self):
        families = [("error", "VEXO_ERROR_CODE"), ("state", "VEXO_STATES"),
                    ("suspend", "VEXO_SUSPEND_REASON"), ("wake", "VEXO_WAKEUP_REASON")]
        for kind, enumeration in families:
            members = enum_members(enumeration)
            self.assertGreaterEqual(len(members), 5)
            texts = set()
            for name, value in members:
                by_name = self.json("text", kind, name)
                self.assertEqual((by_name["kind"], by_name["value"], by_name["name"]), (kind, value, name))
                self.assertTrue(by_name["text"], name)
                self.assertEqual(self.ok("text", kind, str(value)), by_name["text"] + "\n")
                self.assertEqual(self.json("text", kind, name.lower()), by_name, "any case")
                texts.add(by_name["text"])
            if kind == "error":
                self.assertEqual(len(texts), len(members), "each error code has its own text")
        # Not UTF-16 trouble: a text with a character outside ASCII comes through whole.
        self.assertIn("70 °C", self.json("text", "error", "PW_ERROR_OVER_TEMPERATURE_DETECTED")["text"])
        self.assertEqual(self.json("text", "wake", "rtc_timer")["value"], 1)
        self.assertEqual(self.json("text", "state", "S3")["name"], "STATE_S3")

    def test_texts_for_values_that_name_no_member_are_refused_in_the_texts_place(self):
        for kind, value, status in [("error", "0", 12), ("error", "1500", 12), ("state", "5", 9),
                                    ("suspend", "-1", 9), ("wake", "10", 9)]:
            document, stderr = self.failed_json(1, "text", kind, value)
            self.assertEqual(document["name"], None)
            self.assertEqual(document["text"]["status"]["value"], status, (kind, value))
            self.assertIn("the agent answered VEXO_CONFIG_STATUS_", stderr)

    def test_report_method_update_launch_condition_and_version(self):
        self.assertEqual(self.json("report-method"), {"report_method": {
            "ReportMethod": {"value": 2, "name": "VEXO_CUSTOMER_REPORT_WEBSITE"},
            "ReportMedia": "https://support.example.com/vexo"}})
        self.assertEqual(self.json("update", "status"), {"software_update_status": 1,
                                                         "check_update_state": 1})
        self.assertEqual(self.json("update", "show")["software_update"]["VersionString"], "5.1.0.3012")
        self.assertEqual(self.json("isv", "launch-condition")["launch_condition"]["value"], 10)
        self.assertEqual(self.json("version"), {"vexoctl": "5.0.10.2719", "library": "5.0.10.2719"})


class WritingCommands(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_set_with_every_accepted_form(self):
        cases = [
            ("daytime-sleep", "90s", 90), ("daytime-sleep", "15m", 900), ("daytime-sleep", "2h", 7200),
            ("daytime-sleep", "1h30m", 5400), ("daytime-sleep", "1H2M3S", 3723),
            ("daytime-sleep", "600", 600), ("nighttime-sleep", "3h", 10800),
            ("dusk", "21:45", "21:45"), ("dusk", "1200", "20:00"), ("dawn", "7:05", "07:05"),
            ("dawn", "0", "00:00"),
            ("enabled", "off", False), ("enabled", "ON", True),
            ("remote-wake", "yes", True), ("enterprise-mode", "true", True),
            ("hibernate-option", "off", False), ("bios-password", "1", True),
        ]
        for setting, text, value in cases:
            key = setting.replace("-", "_")
            self.assertEqual(self.json("set", setting, text), {key: value}, (setting, text))
            self.assertEqual(self.json("get", setting)[key], value, (setting, text))

    def test_enable_and_disable_each_switch(self):
        for target, key in [("agent", "enabled"), ("remote-wake", "remote_wake"),
                            ("enterprise-mode", "enterprise_mode"), ("hibernate", "hibernate_option")]:
            self.assertEqual(self.json("disable", target), {key: False})
            self.assertIs(self.json("get", key.replace("_", "-"))[key], False, target)
            self.ok("enable", target)
            self.assertIs(self.json("get", key.replace("_", "-"))[key], True, target)
        # Availability follows the switches the agent holds.
        self.ok("disable", "agent")
        self.assertEqual(self.json("get", "feature-availability")["feature_availability"]["names"],
                         ["E_VEXO_FEATURE_AVAILABLE_RW"])
        self.ok("disable", "remote-wake")
        self.assertEqual(self.json("get", "feature-availability")["feature_availability"],
                         {"value": 0, "names": ["E_VEXO_FEATURE_AVAILABLE_NONE"]})

    def test_a_value_the_agent_refuses_names_its_status(self):
        document, stderr = self.failed_json(1, "set", "daytime-sleep", "10s")
        self.assertIn("daytime-sleep: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", stderr)
        self.assertEqual(document["daytime_sleep"]["status"],
                         {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"})
        self.assertEqual(self.json("get", "daytime-sleep")["daytime_sleep"], 900)

    def test_nighttime_configure_changes_only_what_is_named(self):
        self.assertEqual(self.json("nighttime", "configure", "--off", "--dusk", "20:30")["nighttime_mode"],
                         dict(NIGHTTIME_DEFAULTS, EnableState=False, DuskMinutes="20:30"))
        self.ok("nighttime", "configure", "--on", "--sleep", "45m", "--dawn", "05:00")
        self.assertEqual(self.json("nighttime")["nighttime_mode"],
                         {"EnableState": True, "SleepDuration": 2700, "DuskMinutes": "20:30",
                          "DawnMinutes": "05:00"})
        # The night-time values and the mode are the same values in the agent.
        self.assertEqual(self.json("get", "dusk", "dawn", "nighttime-sleep"),
                         {"dusk": "20:30", "dawn": "05:00", "nighttime_sleep": 2700})

    def test_weekend_configure(self):
        self.ok("weekend", "configure", "--on", "--days", "fri,Saturday,E_VEXO_WEEKDAY_SUNDAY",
                "--sleep", "3h")
        self.assertEqual(self.json("weekend")["weekend_mode"], {
            "EnableState": True, "SleepDuration": 10800,
            "DaysSelected": {"value": 97, "names": ["E_VEXO_WEEKDAY_SUNDAY", "E_VEXO_WEEKDAY_FRIDAY",
                                                    "E_VEXO_WEEKDAY_SATURDAY"]}})
        self.ok("weekend", "configure", "--days", "none")
        self.assertEqual(self.json("weekend")["weekend_mode"]["DaysSelected"],
                         {"value": 0, "names": ["E_VEXO_WEEKDAY_NOT_SELECTED"]})
        self.ok("weekend", "configure", "--days", "all", "--off")
        self.assertRegex(self.ok("weekend"), r"DaysSelected: +mon,tue,wed,thu,fri,sat,sun")

    def test_restore_defaults_brings_back_every_setting(self):
        defaults = self.ok("export")
        self.ok("set", "dusk", "19:00")
        self.ok("disable", "agent")
        self.ok("weekend", "configure", "--on")
        self.assertNotEqual(self.ok("export"), defaults)
        self.assertEqual(self.json("restore-defaults"), {"restore_defaults": True})
        self.assertEqual(self.ok("export"), defaults)

    def test_update_ignore_isv_mail_status_and_external_error(self):
        self.assertEqual(self.json("update", "ignore"), {"ignore_software_update": True})
        self.assertEqual(self.json("update", "status")["software_update_status"], 2)
        self.assertEqual(self.json("isv", "sync-start"), {"isv_sync_start": True})
        self.assertEqual(self.json("isv", "sync-done"), {"isv_sync_done": True})
        reported = self.json("mail-status", "--total", "10", "--unread", "3", "--received", "2",
                             "--sent", "1", "--online", "--vpn")["mail_status"]
        self.assertEqual(reported, {"TotalEmails": 10, "TotalUnreadEmails": 3, "EmailReceived": 2,
                                    "EmailSent": 1, "OutlookOnline": True, "VPNUsed": True})
        text = self.ok("mail-status", "--total", "4")
        self.assertRegex(text, r"TotalEmails: +4\n")
        self.assertNotIn("{", text, "no JSON for people")
        self.assertIn("VEXO_CONFIG_STATUS_INVALID_DATA (9)",
                      self.fails(1, "mail-status", "--total", "1", "--unread", "3"))

        self.assertEqual(self.json("external-error", "rw_error_upgrade_required")["external_error"],
                         {"value": 3001, "name": "RW_ERROR_UPGRADE_REQUIRED"})
        self.ok("external-error", "2004")
        errors = self.json("errors")
        self.assertEqual(errors["last_error"]["ErrorCode"]["name"], "ND_ERROR_WLAN_API_DLL_MISSING")
        self.assertEqual(errors["previous_error"]["ErrorCode"]["name"], "RW_ERROR_UPGRADE_REQUIRED")
        self.assertEqual(errors["last_remote_wake_error"]["ErrorCode"]["value"], 3001)
        self.assertEqual(errors["previous_net_detect_error"]["ErrorCode"]["value"], 2002)
        self.assertEqual(self.json("get", "error-count")["error_count"], 11)
        document, stderr = self.failed_json(1, "external-error", "42")
        self.assertIn("the agent answered VEXO_CONFIG_STATUS_INVALID_ERROR_CODE (12)", stderr)
        self.assertEqual(document["external_error"]["status"]["value"], 12)


class BadArguments(EndpointTest):
    """A usage error names the argument and its range, exits with 2, and sends nothing."""

    def test_nothing_is_sent_for_a_bad_argument(self):
        agent = self.start_agent()
        cases = [
            (["set", "dusk", "24:00"], "not a time of day (HH:MM from 00:00 to 23:59"),
            (["set", "dusk", "7:5"], "'7:5' is not a time of day"),
            (["set", "dusk", "1440"], "'1440' is not a time of day"),
            (["set", "daytime-sleep", "5x"], "'5x' is not a duration"),
            (["set", "daytime-sleep", "4294967295"], "'4294967295' is out of range (0 to 4294967294 s)"),
            (["set", "daytime-sleep", "99999999999999999999"], "is out of range (0 to 4294967294 s)"),
            (["set", "daytime-sleep", "1193047h"], "'1193047h' is out of range"),
            (["set", "daytime-sleep", "-5"], "'-5' is not a duration"),
            (["set", "daytime-sleep", "1h1h"], "'1h1h' is not a duration"),
            (["set", "daytime-sleep", "30m1h"], "'30m1h' is not a duration"),
            (["set", "daytime-sleep", "0x3c"], "'0x3c' is not a duration"),
            (["set", "daytime-sleep", ""], "'' is not a duration"),
            (["set", "remote-wake", "maybe"], "'maybe' is not on or off"),
            (["set", "cycles", "3"], "cycles is read-only; the settings that can be set: enabled"),
            (["set", "dsuk", "3"], "no setting 'dsuk' (did you mean 'dusk'?)"),
            (["get", "daytime-slep"], "(did you mean 'daytime-sleep'?)"),
            (["set", "dusk"], "value is required"),
            (["enable", "coffee"], "nothing to enable called 'coffee'"),
            (["disable", "hibernat"], "(did you mean 'hibernate'?)"),
            (["nighttime", "configure"], "nighttime configure: give one of --on, --off, --sleep, --dusk, --dawn"),
            (["weekend", "configure"], "weekend configure: give one of --on, --off, --sleep, --days"),
            (["nighttime", "configure", "--dusk", "25:00"], "--dusk: '25:00' is not a time of day"),
            (["nighttime", "configure", "--on", "--off"], "--off"),
            (["nighttime", "confgure"], "unknown command 'confgure' (did you mean 'configure'?)"),
            (["weekend", "configure", "--days", "sat,funday"], "--days: 'funday' is not a day"),
            (["weekend", "configure", "--sleep", "2d"], "--sleep: '2d' is not a duration"),
            (["cycle", "next"], "'next' is neither last nor previous"),
            (["text", "error", "BATTERY_EMPTY"], "'BATTERY_EMPTY' is neither a number"),
            (["text", "error", "pw_error_battery_lo"], "(did you mean 'PW_ERROR_BATTERY_LOW'?)"),
            (["text", "error", "4294967296"], "is neither a number in the 32-bit range"),
            (["text", "colour", "1"], "no kind 'colour'"),
            (["external-error", "PW_ERROR_NONE"], "'PW_ERROR_NONE' is neither a number"),
            (["mail-status", "--total", "ten"], "--total: 'ten' is not a decimal number"),
            (["mail-status", "--total", ""], "--total: '' is not a decimal number"),
            (["mail-status", "--total", "0x10"], "--total: '0x10' is not a decimal number"),
            (["mail-status", "--sent", "4294967296"], "--sent: '4294967296' is out of range (0 to 4294967295)"),
            (["update", "sometime"], "unknown command 'sometime'"),
            (["isv"], "isv: give"),
            (["import"], "file is required"),
            (["export", ""], "export: give a file, or - for standard output"),
            (["stauts"], "unknown command 'stauts' (did you mean 'status'?)"),
            (["status", "--jsno"], "unknown option '--jsno' (did you mean '--json'?)"),
            (["completion", "tcsh"], "no script for 'tcsh'; bash, zsh, fish or powershell"),
            (["help", "nighttime", "shw"], "vexoctl nighttime has no command 'shw' (did you mean 'show'?)"),
            ([], "give a command"),
        ]
        for arguments, named in cases:
            stderr = self.fails(2, *arguments)
            self.assertIn(named, stderr, arguments)
            for line in stderr.splitlines():
                self.assertTrue(line.startswith("vexoctl: "), (arguments, line))
        self.assertEqual(agent.requests(), [], "no request reached the agent")


class ExportImport(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_export_then_import_restores_every_setting(self):
        self.ok("set", "daytime-sleep", "20m")
        self.ok("enable", "remote-wake")
        self.ok("weekend", "configure", "--on", "--days", "sat")
        saved = self.path("settings.json")
        self.assertIn("Exported", self.ok("export", saved))
        with open(saved) as file:
            document = json.load(file)
        harness.validate_against("settingsDocument", document)
        self.assertEqual(document["format"], "vexoctl-settings/2")
        self.assertEqual(document["settings"]["daytime_sleep"], 1200)
        self.assertEqual(document["settings"]["weekend_mode"], {
            "EnableState": True, "DaysSelected": {"value": 64, "names": ["E_VEXO_WEEKDAY_SATURDAY"]},
            "SleepDuration": 7200})
        self.assertEqual(set(document["settings"]), {
            "enabled", "daytime_sleep", "nighttime_sleep", "dusk", "dawn", "remote_wake",
            "enterprise_mode", "hibernate_option", "bios_password", "nighttime_mode", "weekend_mode"})
        with open(saved) as file:
            written = file.read()
        self.assertEqual(self.ok("export"), written, "standard output gets the same document")
        self.assertEqual(self.json("export", self.path("again.json")), {"exported": self.path("again.json")})

        self.ok("restore-defaults")
        self.ok("disable", "hibernate")
        report = self.json("import", saved)
        self.assertEqual((report["changed"], report["outcome"], report["interrupted"]), (True, "applied", False))
        self.assertEqual(len(report["items"]), 11)
        # Only what differs is put; the rest is left as it is.
        for item in report["items"]:
            if item["old"] != item["new"]:
                self.assertEqual((item["outcome"], item["status"]["value"]), ("applied", 0), item)
            else:
                self.assertEqual((item["outcome"], item["status"]), ("unchanged", None), item)
        self.assertEqual(self.ok("export"), written)
        again = self.json("import", saved)
        self.assertEqual((again["changed"], again["outcome"]), (False, "unchanged"))
        forced = self.json("import", saved, "--force")
        self.assertEqual((forced["changed"], forced["outcome"]), (False, "applied"))
        self.assertTrue(all(item["outcome"] == "applied" for item in forced["items"]), forced)

    def test_import_from_standard_input_and_of_a_part(self):
        part = {"format": "vexoctl-settings/2", "settings": {"dusk": 1260, "daytime_sleep": "1h",
                                                             "enterprise_mode": True}}
        self.assertRegex(self.ok("import", "-", stdin=json.dumps(part)), r"dusk: +22:00 -> 21:00 \(applied\)")
        self.assertEqual(self.json("get", "dusk", "daytime-sleep", "enterprise-mode"),
                         {"dusk": "21:00", "daytime_sleep": 3600, "enterprise_mode": True})

    def test_a_malformed_file_is_rejected_whole_and_nothing_is_written(self):
        before = self.ok("export")
        requests_before = len(self.agent.requests())
        good = json.loads(before)
        bad_documents = {
            "not JSON": ("{\"format\": ", "not a JSON document"),
            "an array": ("[]", "not a JSON object"),
            "another format": (json.dumps(dict(good, format="vexoctl-settings/3")), "\"format\" must be"),
            "no settings": (json.dumps({"format": "vexoctl-settings/2"}), "\"settings\" must be"),
            "unknown key": (json.dumps(dict(good, extra=1)), "unknown key \"extra\""),
            "a key twice": (before.replace('"dusk": "22:00",', '"dusk": "23:00", "dusk": "22:00",'),
                            "the key settings.dusk is given twice"),
            "a mode's key twice": (before.replace('"DawnMinutes": "06:30"',
                                                  '"DawnMinutes": "06:30", "DawnMinutes": "06:30"'),
                                   "the key settings.nighttime_mode.DawnMinutes is given twice"),
            "a key and a value with control characters": (
                json.dumps(dict(good, settings={"x\nvexoctl: applied\x1b[2K": 1, "dusk": "\r22:00"})),
                "settings.x\\nvexoctl: applied\\x1b[2K is not a setting"),
        }
        weekend = good["settings"]["weekend_mode"]
        for key, value, named in [
                ("dusk", "24:00", "settings.dusk '24:00' is not a time of day"),
                ("dusk", 1440, "settings.dusk: 1440 is out of range (0 to 1439 minutes)"),
                ("daytime_sleep", -1, "settings.daytime_sleep: -1 is out of range (0 to 4294967294 s)"),
                ("daytime_sleep", 4294967295, "is out of range (0 to 4294967294 s)"),
                ("daytime_sleep", 1.5, "settings.daytime_sleep must be"),
                ("daytime_sleep", "soon", "'soon' is not a duration"),
                ("enabled", "yes", "settings.enabled must be true or false"),
                ("cycles", 3, "settings.cycles is not a setting that can be written"),
                ("nighttime_mode", {"EnableState": True}, "settings.nighttime_mode lacks"),
                ("weekend_mode", dict(weekend, DaysSelected=["someday"]), "DaysSelected holds \"someday\""),
                ("weekend_mode", dict(weekend, DaysSelected={"value": 256}),
                 "settings.weekend_mode.DaysSelected.value: 256 is out of range (0 to 127)"),
                ("weekend_mode", dict(weekend, DaysSelected={"value": 65, "names": ["E_VEXO_WEEKDAY_MONDAY"]}),
                 "names do not match"),
                ("dawn", "05:00", "differ; the agent holds one value for both"),
                ("daytime_sleep", "BEYOND", "settings.daytime_sleep: 1e400 is out of range (0 to 4294967294 s)"),
                ("weekend_mode", dict(weekend, DaysSelected=["DEEP"]), "nested deeper than 64 levels")]:
            settings = dict(good["settings"], **{key: value})
            # Stand-ins for what Python's json cannot write: a number beyond a double, deep nesting.
            text = json.dumps(dict(good, settings=settings)).replace('"BEYOND"', "1e400")
            text = text.replace('"DEEP"', "[" * 100000 + "]" * 100000)
            bad_documents["%s=%r" % (key, value)] = (text, named)
        for name, (text, named) in bad_documents.items():
            file = self.path("bad.json")
            with open(file, "w") as out:
                out.write(text)
            stderr = self.fails(2, "import", file)
            self.assertIn(named, stderr, name)
            self.assertIn("nothing written", stderr, name)
            for line in stderr.splitlines():
                self.assertTrue(line.startswith("vexoctl: ") and "\x1b" not in line, (name, line))
        self.assertEqual(len(self.agent.requests()), requests_before, "nothing was sent")
        self.assertEqual(self.ok("export"), before)

    def test_a_document_is_the_whole_file(self):
        requests_before = len(self.agent.requests())
        good = json.dumps({"format": "vexoctl-settings/2", "settings": {"dusk": "21:00"}})
        for name, text, named in [
                ("a NUL after the document", good + '\0{"garbage":',
                 "a NUL character at offset %d, which no text file holds" % len(good)),
                ("a NUL inside", good.replace('"21:00"', '"21:\0"'), "a NUL character at offset"),
                ("no setting", json.dumps({"format": "vexoctl-settings/2", "settings": {}}),
                 '"settings" names no setting: nothing to import'),
                ("a part of a mode", json.dumps({"format": "vexoctl-settings/2",
                                                 "settings": {"weekend_mode": {"DaysSelected": "sat"}}}),
                 'settings.weekend_mode lacks "EnableState" and "SleepDuration"; a mode is given whole, '
                 'with all of its fields')]:
            with self.subTest(name):
                file = self.path("document.json")
                with open(file, "w") as out:
                    out.write(text)
                stderr = self.fails(2, "import", file)
                self.assertIn(file + ": " + named, stderr)
                self.assertIn("nothing written", stderr)
        self.assertEqual(len(self.agent.requests()), requests_before, "nothing was sent")
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})

    def test_a_number_beyond_its_range_is_named_by_its_place_and_cut(self):
        long_number = "1234567890" * 40
        good = json.loads(self.ok("export"))
        weekend = good["settings"]["weekend_mode"]
        for key, value, named in [
                ("daytime_sleep", "LONG", "settings.daytime_sleep: 1234567890123456... (400 characters) "
                                          "is out of range (0 to 4294967294 s)"),
                ("daytime_sleep", 4294967295, "settings.daytime_sleep: 4294967295 is out of range (0 to 4294967294 s)"),
                ("daytime_sleep", -1, "settings.daytime_sleep: -1 is out of range (0 to 4294967294 s)"),
                ("dusk", 1440, "settings.dusk: 1440 is out of range (0 to 1439 minutes)"),
                ("dusk", "LONG", "settings.dusk: 1234567890123456... (400 characters) is out of range "
                                 "(0 to 1439 minutes)"),
                ("weekend_mode", dict(weekend, SleepDuration="LONG"),
                 "settings.weekend_mode.SleepDuration: 1234567890123456... (400 characters) is out of range "
                 "(0 to 4294967294 s)"),
                ("weekend_mode", dict(weekend, DaysSelected={"value": 256}),
                 "settings.weekend_mode.DaysSelected.value: 256 is out of range (0 to 127)"),
                ("daytime_sleep", 1e300, "settings.daytime_sleep: 1e+300 is out of range (0 to 4294967294 s)")]:
            with self.subTest(key=key, value=value):
                settings = dict(good["settings"], **{key: value})
                text = json.dumps(dict(good, settings=settings)).replace('"LONG"', long_number)
                file = self.path("document.json")
                with open(file, "w") as out:
                    out.write(text)
                stderr = self.fails(2, "import", file)
                self.assertIn(file + ": " + named + "\n", stderr)
                self.assertNotIn(long_number[:40], stderr, "the number is cut")

    def test_documents_of_the_earlier_format_are_read(self):
        # As earlier builds exported them: the modes' fields by other names, and the
        # settings whose reading was uncertain listed.
        earlier = {"format": "vexoctl-settings/1",
                   "settings": {"enabled": True, "daytime_sleep": 1200, "nighttime_sleep": 3000,
                                "dusk": "21:30", "dawn": "05:45", "remote_wake": True,
                                "enterprise_mode": False, "hibernate_option": True, "bios_password": False,
                                "nighttime_mode": {"enabled": True, "sleep": 3000, "dusk": "21:30",
                                                   "dawn": "05:45"},
                                "weekend_mode": {"enabled": True, "days": ["sat", "sun"], "sleep": 7200}},
                   "uncertain": ["hibernate_option"]}
        file = self.path("earlier.json")
        with open(file, "w") as out:
            json.dump(earlier, out, indent=2)
        self.assertEqual(self.json("import", file)["outcome"], "applied")
        self.assertEqual(self.json("nighttime")["nighttime_mode"],
                         {"EnableState": True, "SleepDuration": 3000, "DuskMinutes": "21:30",
                          "DawnMinutes": "05:45"})
        self.assertEqual(self.json("weekend")["weekend_mode"]["DaysSelected"]["value"], 65)
        self.assertEqual(self.json("get", "daytime-sleep", "remote-wake"),
                         {"daytime_sleep": 1200, "remote_wake": True})
        # Written in the current format.
        self.assertEqual(json.loads(self.ok("export"))["format"], "vexoctl-settings/2")
        # Its problems are named as in the current format.
        earlier["settings"]["weekend_mode"] = {"enabled": True, "days": ["someday"], "sleep": 7200}
        with open(file, "w") as out:
            json.dump(earlier, out)
        self.assertIn('DaysSelected holds "someday"', self.fails(2, "import", file))

    def test_a_file_it_cannot_read_is_a_failure_document_with_json(self):
        for path, reason in [(self.path("missing.json"), "no such file"),
                             (self.directory.name, "is a folder, not a file")]:
            with self.subTest(reason):
                result = harness.vexoctl("import", path, "--json")
                self.assertEqual(result.returncode, 4, result.stderr)
                document = json.loads(result.stdout)
                harness.validate("import", document)
                self.assertEqual((document["outcome"], document["items"]), ("not_applied", []))
                self.assertEqual(document["error"], {"error": path + ": " + reason, "status": None})
                self.assertIn(path + ": " + reason, result.stderr)

    def test_an_empty_file_name_is_a_bad_argument(self):
        for command in [["import", ""], ["export", ""], ["import", "", "--json"]]:
            with self.subTest(command):
                result = harness.vexoctl(*command)
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn("give a file", result.stderr)

    def test_the_problems_of_a_file_are_all_named(self):
        file = self.path("bad.json")
        whole = '; a mode is given whole, with all of its fields'
        for name, settings, named in [
                ("one of each setting",
                 {"dusk": "25:00", "enabled": 3, "weekend_mode": {"EnableState": True}},
                 ["settings.dusk '25:00' is not a time of day (HH:MM from 00:00 to 23:59, or minutes after "
                  "midnight from 0 to 1439)",
                  "settings.enabled must be true or false",
                  'settings.weekend_mode lacks "DaysSelected" and "SleepDuration"' + whole]),
                ("every field a mode lacks, with its other problems",
                 {"nighttime_mode": {"EnableState": 1, "Sleep": 60}},
                 ['settings.nighttime_mode lacks "SleepDuration", "DuskMinutes" and "DawnMinutes"' + whole,
                  "settings.nighttime_mode EnableState must be true or false",
                  'settings.nighttime_mode has an unknown key "Sleep"']),
                ("an empty mode", {"weekend_mode": {}},
                 ['settings.weekend_mode lacks "EnableState", "DaysSelected" and "SleepDuration"' + whole])]:
            with self.subTest(name):
                with open(file, "w") as out:
                    json.dump({"format": "vexoctl-settings/2", "settings": settings}, out)
                stderr = self.fails(2, "import", file)
                self.assertEqual(stderr.splitlines(),
                                 ["vexoctl: %s: %s" % (file, line) for line in named]
                                 + ["vexoctl: %s: nothing written" % file])

    def test_files_it_cannot_read_and_one_too_large(self):
        self.assertIn("missing.json: no such file", self.fails(4, "import", self.path("missing.json")))
        self.assertIn("is a folder, not a file", self.fails(4, "import", self.directory.name))
        large = self.path("large.json")
        with open(large, "w") as out:
            out.write(" " * (1 << 20) + "{}")
        self.assertIn("larger than 1 MiB", self.fails(2, "import", large))
        self.assertIn("standard input: larger than 1 MiB", self.fails(2, "import", "-", stdin="x" * (3 << 20)))
        self.assertIn("cannot create a temporary file", self.fails(4, "export", self.path("no/such/dir/out.json")))

    def test_import_reads_utf8_and_utf16_with_a_byte_order_mark_and_names_another_encoding(self):
        self.ok("set", "dusk", "20:15")
        text = self.ok("export")
        self.ok("restore-defaults")
        file = self.path("settings.json")
        for encoding, mark in harness.MARKED_ENCODINGS:
            with self.subTest(encoding):
                with open(file, "wb") as out:
                    out.write(mark + text.replace("\n", "\r\n").encode(encoding))
                self.assertEqual(self.json("import", file)["outcome"], "applied")
                self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
                self.ok("restore-defaults")
        # Standard input as a pipe from PowerShell 5.1 gives it.
        piped = subprocess.run([harness.VEXOCTL, "import", "-"], capture_output=True, timeout=harness.TIMEOUT,
                               input=codecs.BOM_UTF16_LE + text.encode("utf-16-le"))
        self.assertEqual(piped.returncode, 0, piped.stderr)
        self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
        self.ok("restore-defaults")
        requests_before = len(self.agent.requests())
        for data, named in harness.badly_encoded(text) + [(b"", "is empty, not a settings document"),
                                                           (b" \r\n", "is empty, not a settings document")]:
            with self.subTest(named):
                with open(file, "wb") as out:
                    out.write(data)
                stderr = self.fails(2, "import", file)
                self.assertIn("vexoctl: %s: %s" % (file, named), stderr)
                self.assertIn("vexoctl: %s: nothing written" % file, stderr)
        self.assertEqual(len(self.agent.requests()), requests_before, "nothing was sent")

    def test_an_export_round_trips_whatever_the_agent_holds(self):
        # Values at the edges of what each setting holds: what export writes, import takes back.
        self.ok("set", "dusk", "23:59")
        self.ok("set", "dawn", "0")
        self.ok("set", "daytime-sleep", "24h")
        self.ok("weekend", "configure", "--days", "none", "--sleep", "60")
        self.ok("set", "bios-password", "on")
        exported = self.ok("export")
        harness.validate_against("settingsDocument", json.loads(exported))
        self.ok("restore-defaults")
        self.assertEqual(self.json("import", "-", stdin=exported)["outcome"], "applied")
        self.assertEqual(self.ok("export"), exported)
        self.assertEqual(self.json("import", "-", stdin=exported)["outcome"], "unchanged")


if __name__ == "__main__":
    unittest.main()

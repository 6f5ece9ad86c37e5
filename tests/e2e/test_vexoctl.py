"""vexoctl as a process against vexo-agent-sim as a process, on the real endpoint."""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import EndpointTest, enum_members  # noqa: E402

import unittest  # noqa: E402


class ReadingCommands(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_status_shows_settings_modes_cycle_and_error_with_texts(self):
        status = self.json("status")
        self.assertEqual(status["settings"]["enabled"], True)
        self.assertEqual(status["settings"]["daytime_sleep"], 900)
        self.assertEqual(status["settings"]["dusk"], "22:00")
        self.assertEqual(status["settings"]["dawn"], "06:30")
        self.assertEqual(status["settings"]["feature_capability"],
                         ["periodic-wake", "net-detect", "remote-wake"])
        self.assertEqual(status["settings"]["uncertain"], ["hibernate_option"])
        self.assertEqual(status["nighttime_mode"], {"enabled": True, "sleep": 3600, "dusk": "22:00",
                                                    "dawn": "06:30"})
        self.assertEqual(status["weekend_mode"], {"enabled": False, "days": ["sat", "sun"], "sleep": 7200})
        cycle = status["last_cycle"]
        self.assertEqual(cycle["WakeReason"], 1)
        self.assertEqual(cycle["texts"]["WakeReason"], "The agent's wake timer")
        self.assertEqual(status["last_error"]["name"], "PW_ERROR_OUTLOOK_NOT_RUNNING")
        self.assertIn("mail client was not running", status["last_error"]["text"])

        text = self.ok("status")
        self.assertRegex(text, r"Dusk: +22:00")
        self.assertRegex(text, r"Night-time mode: +on, sleep 1h, 22:00 to 06:30")
        self.assertIn("WAKEUP_RTC_TIMER (1): The agent's wake timer", text)
        self.assertIn("[?] the library returns this same value", text)

    def test_get_reads_every_scalar_setting(self):
        values = self.json("get")
        expected = {
            "enabled": True, "daytime_sleep": 900, "nighttime_sleep": 3600, "dusk": "22:00",
            "dawn": "06:30", "remote_wake": False, "enterprise_mode": False, "hibernate_option": True,
            "bios_password": False, "cycles": 42, "error_count": 9,
            "feature_availability": ["periodic-wake", "net-detect"], "rw_on_s4_capability": 1,
            "wake_from_s4": 1, "hibernate_timeout": 10800, "outlook_connect_time": 12,
            "launch_condition": ["ac", "daily"], "check_update_state": 1, "software_update_status": 1,
        }
        for key, value in expected.items():
            self.assertEqual(values[key], value, key)
        self.assertEqual(self.json("get", "dusk", "cycles"), {"dusk": "22:00", "cycles": 42})
        self.assertRegex(self.ok("get", "daytime-sleep"), r"daytime-sleep: +15m \(900 s\)")

    def test_modes_show(self):
        self.assertEqual(self.json("nighttime")["dusk"], "22:00")
        self.assertEqual(self.json("nighttime", "show"), self.json("nighttime"))
        self.assertEqual(self.json("weekend", "show")["days"], ["sat", "sun"])
        self.assertRegex(self.ok("weekend"), r"Days: +sat,sun")

    def test_errors_with_texts_and_an_entry_the_agent_does_not_have(self):
        errors = self.json("errors")
        self.assertEqual(errors["last"]["code"], 1017)
        self.assertEqual(errors["previous"]["name"], "RW_ERROR_CERTIFICATE_FAILED")
        self.assertEqual(errors["last_periodic_wake"]["code"], 1017)
        self.assertEqual(errors["previous_periodic_wake"]["name"], "PW_ERROR_BATTERY_LOW")
        self.assertEqual(errors["last_net_detect"]["name"], "ND_ERROR_INIT_NOT_FINISHED_INTIME")
        self.assertIsNone(errors["previous_net_detect"])
        self.assertEqual(errors["previous_remote_wake"]["code"], 3000)
        for entry in filter(None, errors.values()):
            self.assertTrue(entry["text"])
            self.assertGreater(entry["time"], 0)
        self.assertRegex(self.ok("errors"), r"Previous net-detect error: +none")

    def test_cycles_with_the_agents_words_for_their_reasons(self):
        last = self.json("cycle", "last")
        self.assertEqual(last, self.json("cycle"))
        previous = self.json("cycle", "previous")
        self.assertLess(previous["WakeTimeStamp"], last["SleepTimeStamp"])
        self.assertEqual(previous["WakeReason"], 5)
        self.assertEqual(previous["texts"], {
            "WakeReason": "A remote wake request on the wired network",
            "SleepReason": "The remote wake session ended",
            "VEXOStateBeforeSuspend": "Working, woken remotely"})
        self.assertRegex(previous["SessionId"], r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
        self.assertEqual(last["KeepAliveServerName"], "keepalive.example.com")
        self.assertIn("Wake reason:", self.ok("cycle", "previous"))

    def test_a_text_for_every_member_of_the_four_enumerations(self):
        families = [("error", "VEXO_ERROR_CODE"), ("state", "VEXO_STATES"),
                    ("suspend", "VEXO_SUSPEND_REASON"), ("wake", "VEXO_WAKEUP_REASON")]
        for kind, enumeration in families:
            members = enum_members(enumeration)
            self.assertGreaterEqual(len(members), 5)
            texts = set()
            for name, value in members:
                by_name = self.json("text", kind, name)
                self.assertEqual((by_name["value"], by_name["name"]), (value, name))
                self.assertTrue(by_name["text"], name)
                self.assertEqual(self.ok("text", kind, str(value)), by_name["text"] + "\n")
                texts.add(by_name["text"])
            if kind == "error":
                self.assertEqual(len(texts), len(members), "each error code has its own text")
        # Not UTF-16 trouble: a text with a character outside ASCII comes through whole.
        self.assertIn("70 °C", self.json("text", "error", "PW_ERROR_OVER_TEMPERATURE_DETECTED")["text"])
        self.assertEqual(self.json("text", "wake", "rtc_timer")["value"], 1)

    def test_texts_for_values_that_name_no_member_are_refused(self):
        for kind, value, status in [("error", "0", "VEXO_CONFIG_STATUS_INVALID_ERROR_CODE (12)"),
                                    ("error", "1500", "VEXO_CONFIG_STATUS_INVALID_ERROR_CODE (12)"),
                                    ("state", "5", "VEXO_CONFIG_STATUS_INVALID_DATA (9)"),
                                    ("suspend", "-1", "VEXO_CONFIG_STATUS_INVALID_DATA (9)"),
                                    ("wake", "10", "VEXO_CONFIG_STATUS_INVALID_DATA (9)")]:
            self.assertIn("the agent answered " + status, self.fails(1, "text", kind, value))

    def test_report_method_update_launch_condition_and_version(self):
        self.assertEqual(self.json("report-method"), {"method": "website", "code": 2,
                                                      "media": "https://support.example.com/vexo"})
        self.assertEqual(self.json("update", "status"), {"software_update_status": 1,
                                                         "check_update_state": 1})
        self.assertEqual(self.json("update", "show")["version"], "5.1.0.3012")
        self.assertEqual(self.json("isv", "launch-condition"), {"launch_condition": ["ac", "daily"]})
        self.assertEqual(self.json("version"), {"vexoctl": "5.0.10.2719", "library": "5.0.10.2719"})


class WritingCommands(EndpointTest):
    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def test_set_with_every_accepted_form(self):
        cases = [
            ("daytime-sleep", "90s", 90), ("daytime-sleep", "15m", 900), ("daytime-sleep", "2h", 7200),
            ("daytime-sleep", "1h30m", 5400), ("daytime-sleep", "600", 600),
            ("nighttime-sleep", "3h", 10800),
            ("dusk", "21:45", "21:45"), ("dusk", "1200", "20:00"), ("dawn", "7:05", "07:05"),
            ("dawn", "0", "00:00"),
            ("enabled", "off", False), ("enabled", "on", True),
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
            self.ok("disable", target)
            self.assertIs(self.json("get", key.replace("_", "-"))[key], False, target)
            self.ok("enable", target)
            self.assertIs(self.json("get", key.replace("_", "-"))[key], True, target)
        # Availability follows the switches the agent holds.
        self.ok("disable", "agent")
        self.assertEqual(self.json("get", "feature-availability")["feature_availability"], ["remote-wake"])

    def test_a_value_the_agent_refuses_names_its_status(self):
        stderr = self.fails(1, "set", "daytime-sleep", "10s")
        self.assertIn("daytime-sleep: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", stderr)
        self.assertEqual(self.json("get", "daytime-sleep")["daytime_sleep"], 900)

    def test_nighttime_configure_changes_only_what_is_named(self):
        self.assertEqual(self.json("nighttime", "configure", "--off", "--dusk", "20:30"),
                         {"enabled": False, "sleep": 3600, "dusk": "20:30", "dawn": "06:30"})
        self.ok("nighttime", "configure", "--on", "--sleep", "45m", "--dawn", "05:00")
        self.assertEqual(self.json("nighttime"), {"enabled": True, "sleep": 2700, "dusk": "20:30",
                                                  "dawn": "05:00"})
        # The night-time values and the mode are the same values in the agent.
        self.assertEqual(self.json("get", "dusk", "dawn", "nighttime-sleep"),
                         {"dusk": "20:30", "dawn": "05:00", "nighttime_sleep": 2700})

    def test_weekend_configure(self):
        self.ok("weekend", "configure", "--on", "--days", "fri,Saturday,sun", "--sleep", "3h")
        self.assertEqual(self.json("weekend"), {"enabled": True, "days": ["fri", "sat", "sun"],
                                                "sleep": 10800})
        self.ok("weekend", "configure", "--days", "none")
        self.assertEqual(self.json("weekend")["days"], [])
        self.ok("weekend", "configure", "--days", "all", "--off")
        self.assertEqual(self.json("weekend"), {"enabled": False,
                                                "days": ["mon", "tue", "wed", "thu", "fri", "sat", "sun"],
                                                "sleep": 10800})

    def test_restore_defaults_brings_back_every_setting(self):
        defaults = self.ok("export")
        self.ok("set", "dusk", "19:00")
        self.ok("disable", "agent")
        self.ok("weekend", "configure", "--on")
        self.assertNotEqual(self.ok("export"), defaults)
        self.assertEqual(self.json("restore-defaults"), {"restored": True})
        self.assertEqual(self.ok("export"), defaults)

    def test_update_ignore_isv_mail_status_and_external_error(self):
        self.ok("update", "ignore")
        self.assertEqual(self.json("update", "status")["software_update_status"], 2)
        self.assertEqual(self.json("isv", "sync-start"), {"signalled": "sync-start"})
        self.assertEqual(self.json("isv", "sync-done"), {"signalled": "sync-done"})
        reported = self.json("mail-status", "--total", "10", "--unread", "3", "--received", "2",
                             "--sent", "1", "--online", "--vpn")["reported"]
        self.assertEqual(reported, {"total": 10, "unread": 3, "received": 2, "sent": 1, "online": True,
                                    "vpn": True})
        self.assertIn("VEXO_CONFIG_STATUS_INVALID_DATA (9)",
                      self.fails(1, "mail-status", "--total", "1", "--unread", "3"))

        self.assertEqual(self.json("external-error", "RW_ERROR_UPGRADE_REQUIRED")["reported"], 3001)
        self.ok("external-error", "2004")
        errors = self.json("errors")
        self.assertEqual(errors["last"]["name"], "ND_ERROR_WLAN_API_DLL_MISSING")
        self.assertEqual(errors["previous"]["name"], "RW_ERROR_UPGRADE_REQUIRED")
        self.assertEqual(errors["last_remote_wake"]["code"], 3001)
        self.assertEqual(errors["previous_net_detect"]["code"], 2002)
        self.assertEqual(self.json("get", "error-count")["error_count"], 11)
        self.assertIn("the agent answered VEXO_CONFIG_STATUS_INVALID_ERROR_CODE (12)",
                      self.fails(1, "external-error", "42"))


class BadArguments(EndpointTest):
    """A usage error names the argument, exits with 2, and sends nothing."""

    def test_nothing_is_sent_for_a_bad_argument(self):
        agent = self.start_agent()
        cases = [
            (["set", "dusk", "24:00"], "dusk"),
            (["set", "dusk", "7:5"], "dusk"),
            (["set", "daytime-sleep", "5x"], "daytime-sleep"),
            (["set", "daytime-sleep", "4294967295"], "daytime-sleep"),
            (["set", "daytime-sleep", "-5"], "daytime-sleep"),
            (["set", "remote-wake", "maybe"], "remote-wake"),
            (["set", "cycles", "3"], "cycles is read-only"),
            (["set", "bogus", "3"], "bogus"),
            (["set", "dusk"], "value"),
            (["enable", "coffee"], "coffee"),
            (["nighttime", "configure"], "nighttime configure"),
            (["nighttime", "configure", "--dusk", "25:00"], "--dusk"),
            (["nighttime", "configure", "--on", "--off"], "--off"),
            (["weekend", "configure", "--days", "sat,funday"], "--days"),
            (["weekend", "configure", "--sleep", "2d"], "--sleep"),
            (["cycle", "next"], "next"),
            (["text", "error", "BATTERY_EMPTY"], "BATTERY_EMPTY"),
            (["text", "colour", "1"], "colour"),
            (["external-error", "PW_ERROR_NONE"], "PW_ERROR_NONE"),
            (["mail-status", "--total", "ten"], "--total"),
            (["update", "sometime"], "sometime"),
            (["isv"], "isv"),
            (["import"], "file"),
            (["frobnicate"], "frobnicate"),
            ([], "give a command"),
        ]
        for arguments, named in cases:
            stderr = self.fails(2, *arguments)
            self.assertIn(named, stderr, arguments)
        self.assertEqual(agent.requests(), [], "no request reached the agent")

    def test_help_for_every_command(self):
        for command in [["status"], ["get"], ["set"], ["enable"], ["disable"], ["nighttime"],
                        ["nighttime", "configure"], ["weekend"], ["weekend", "configure"], ["errors"],
                        ["cycle"], ["text"], ["report-method"], ["update"], ["restore-defaults"],
                        ["isv"], ["mail-status"], ["external-error"], ["version"], ["export"],
                        ["import"], ["trace"]]:
            self.assertIn("Usage", self.ok(*(command + ["--help"])), command)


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
        self.assertEqual(document["format"], "vexoctl-settings/1")
        self.assertEqual(document["settings"]["daytime_sleep"], 1200)
        self.assertEqual(document["settings"]["weekend_mode"], {"enabled": True, "days": ["sat"], "sleep": 7200})
        self.assertEqual(set(document["settings"]), {
            "enabled", "daytime_sleep", "nighttime_sleep", "dusk", "dawn", "remote_wake",
            "enterprise_mode", "hibernate_option", "bios_password", "nighttime_mode", "weekend_mode"})
        self.assertEqual(self.ok("export"), open(saved).read(), "standard output gets the same document")

        self.ok("restore-defaults")
        self.ok("disable", "hibernate")
        report = self.json("import", saved)["applied"]
        self.assertEqual(len(report), 11)
        self.assertTrue(all(entry["status_name"] == "VEXO_CONFIG_STATUS_OK" for entry in report), report)
        self.assertEqual(self.ok("export"), open(saved).read())

    def test_import_from_standard_input_and_of_a_part(self):
        part = {"format": "vexoctl-settings/1", "settings": {"dusk": "21:00", "daytime_sleep": "1h",
                                                             "enterprise_mode": True}}
        self.assertRegex(self.ok("import", "-", stdin=json.dumps(part)), r"dusk: +ok")
        self.assertEqual(self.json("get", "dusk", "daytime-sleep", "enterprise-mode"),
                         {"dusk": "21:00", "daytime_sleep": 3600, "enterprise_mode": True})

    def test_a_malformed_file_is_rejected_whole_and_nothing_is_written(self):
        before = self.ok("export")
        requests_before = len(self.agent.requests())
        good = json.loads(before)
        bad_documents = {
            "not JSON": "{\"format\": ",
            "an array": "[]",
            "wrong format": json.dumps(dict(good, format="vexoctl-settings/9")),
            "no settings": json.dumps({"format": "vexoctl-settings/1"}),
            "unknown key": json.dumps(dict(good, extra=1)),
        }
        for key, value in [("dusk", "24:00"), ("dusk", 1440), ("daytime_sleep", -1),
                           ("daytime_sleep", "soon"), ("enabled", "yes"), ("cycles", 3),
                           ("colour", "blue"), ("nighttime_mode", {"enabled": True}),
                           ("weekend_mode", dict(good["settings"]["weekend_mode"], days=["someday"])),
                           ("dawn", "05:00")]:
            # Each document is good but for one value; the last one disagrees with the night-time mode.
            settings = dict(good["settings"], **{key: value})
            bad_documents["%s=%r" % (key, value)] = json.dumps(dict(good, settings=settings))
        for name, text in bad_documents.items():
            file = self.path("bad.json")
            with open(file, "w") as out:
                out.write(text)
            stderr = self.fails(2, "import", file)
            self.assertIn("nothing written", stderr, name)
        self.assertEqual(len(self.agent.requests()), requests_before, "nothing was sent")
        self.assertEqual(self.ok("export"), before)

    def test_the_problems_of_a_file_are_all_named(self):
        file = self.path("bad.json")
        with open(file, "w") as out:
            json.dump({"format": "vexoctl-settings/1",
                       "settings": {"dusk": "25:00", "enabled": 3, "weekend_mode": {"enabled": True}}}, out)
        stderr = self.fails(2, "import", file)
        for named in ["settings.dusk", "settings.enabled", "settings.weekend_mode lacks"]:
            self.assertIn(named, stderr)

    def test_an_unreadable_file(self):
        self.assertIn("cannot open", self.fails(4, "import", self.path("missing.json")))
        self.assertIn("cannot write", self.fails(4, "export", self.path("no/such/dir/out.json")))


if __name__ == "__main__":
    unittest.main()

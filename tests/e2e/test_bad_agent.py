"""vexoctl against a scripted agent that answers what the reference agent never does: values
no setting can hold, texts with control characters, a put it holds while vexoctl is interrupted."""

import json
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import PUT, EndpointTest, Raw, scalar, text_payload, cycle_payload  # noqa: E402

import unittest  # noqa: E402


class GarbledReadings(EndpointTest):
    """An OK answer that is no value of its setting is a failed reading, never a converted value."""

    CASES = [
        # (item, answer, command, key, what the error says)
        (5, scalar(1500), ["get", "dusk"], "dusk", "the agent answered 1500, which is no time of day"),
        (6, scalar(0xFFFFFFFF), ["get", "dawn"], "dawn", "4294967295, which is no time of day"),
        (3, scalar(0xFFFFFFFF), ["get", "daytime-sleep"], "daytime_sleep", "which is no duration"),
        (2, scalar(2), ["get", "enabled"], "enabled", "2, which is neither 0 (off) nor 1 (on)"),
        (10, scalar(7), ["get", "remote-wake"], "remote_wake", "neither 0 (off) nor 1 (on)"),
        (13, scalar(0x80), ["get", "feature-availability"], "feature_availability",
         "the agent answered 0x80, which holds bits that no member names"),
        (34, scalar(0x8000), ["isv", "launch-condition"], "launch_condition", "0x8000, which holds bits"),
        (40, struct.pack("<B3xIII", 1, 3600, 1500, 390), ["nighttime"], "nighttime_mode",
         "the agent answered DuskMinutes 1500, which is no time of day"),
        (41, struct.pack("<B3xiI", 1, 0x100, 7200), ["weekend"], "weekend_mode",
         "the agent answered DaysSelected 256, which holds bits that name no day"),
    ]

    EXPORTED = {2, 3, 5, 6, 10, 40, 41}

    def test_each_is_a_failure_in_its_values_place_and_export_writes_nothing(self):
        for item, answer, command, key, error in self.CASES:
            with self.subTest(item=item):
                agent = harness.ScriptedAgent({item: answer})
                try:
                    document, stderr = self.failed_json(1, *command)
                    self.assertIn(error, document[key]["error"])
                    self.assertIsNone(document[key]["status"])
                    self.assertIn("received", document[key])
                    self.assertIn(error, stderr)
                    if item in self.EXPORTED:
                        out = self.path("out.json")
                        self.assertIn("nothing exported", self.fails(1, "export", out))
                        self.assertFalse(os.path.exists(out))
                finally:
                    agent.stop()

    def test_an_answer_for_another_item_or_without_its_payload_is_a_failed_reading(self):
        def bare(item):
            return Raw(struct.pack("<iII", item, 0, 0).ljust(20, b"\0"))

        cases = [
            # (item, answer, command, key)
            (5, Raw(struct.pack("<iII", 6, 0, 0) + scalar(1320) + bytes(4)), ["get", "dusk"], "dusk"),
            (38, Raw(struct.pack("<iII", 10, 0, 0) + scalar(0) + bytes(4)), ["get", "hibernate-option"],
             "hibernate_option"),
            (27, bare(27), ["cycle"], "last_cycle"),
            # A text cut short before its NUL.
            (37, Raw(struct.pack("<iII", 37, 0, 0) + "ABCD".encode("utf-16-le")), ["text", "wake", "1"],
             "text"),
            (40, Raw(struct.pack("<iII", 41, 0, 0) + struct.pack("<B3xIII", 1, 3600, 1320, 390)),
             ["nighttime"], "nighttime_mode"),
            (33, bare(33), ["report-method"], "report_method"),
        ]
        for item, answer, command, key in cases:
            with self.subTest(item=item):
                agent = harness.ScriptedAgent({item: answer})
                try:
                    document, stderr = self.failed_json(1, *command)
                    self.assertEqual(document[key]["status"],
                                     {"value": 1, "name": "VEXO_CONFIG_STATUS_FAILED"})
                    self.assertIn("the exchange with the agent failed: VEXO_CONFIG_STATUS_FAILED (1)", stderr)
                finally:
                    agent.stop()

    def test_status_shows_the_garbled_reading_as_failed(self):
        self.start_scripted_agent({5: scalar(1500), 41: struct.pack("<B3xiI", 1, 0x100, 7200)})
        status, _ = self.failed_json(1, "status")
        self.assertEqual(status["settings"]["dusk"]["received"], 1500)
        self.assertEqual(status["weekend_mode"]["received"], {"EnableState": True, "DaysSelected": 256,
                                                              "SleepDuration": 7200})
        self.assertEqual(status["settings"]["dawn"], "06:30")
        self.assertRegex(harness.vexoctl("status").stdout, r"Dusk: +unavailable")

    def test_a_mode_it_cannot_read_right_is_not_configured(self):
        agent = self.start_scripted_agent({40: struct.pack("<B3xIII", 1, 3600, 1500, 390)})
        self.fails(1, "nighttime", "configure", "--off")
        self.assertEqual(agent.puts(), [])


class ControlCharacters(EndpointTest):
    """Texts from the agent reach a terminal with their control characters escaped, one line each."""

    def test_texts_records_and_their_json(self):
        hostile = "\x1b[2J\x1b]0;owned\x07line\nbreak\rback\\slash"
        shown = "\\x1b[2J\\x1b]0;owned\\aline\\nbreak\\rback\\\\slash"
        self.start_scripted_agent({
            37: text_payload(hostile),
            43: struct.pack("<32s256s", b"5.1\x1b[0m", hostile.encode()),
            27: cycle_payload(WakeRequestURI=hostile.encode()),
            33: struct.pack("<i256s", 1, b"mail\nme@example.com"),
        })
        self.assertEqual(self.ok("text", "wake", "1"), shown + "\n")
        self.assertEqual(self.json("text", "wake", "1")["text"], hostile, "JSON carries the text as it is")
        update = self.ok("update", "show")
        self.assertIn("VersionString: 5.1\\x1b[0m\n", update)
        self.assertIn("DownloadUrl:   " + shown + "\n", update)
        self.assertEqual(self.json("update", "show")["software_update"]["DownloadUrl"], hostile)
        cycle = self.ok("cycle")
        self.assertIn("WakeRequestURI:               " + shown + "\n", cycle)
        self.assertIn("WakeReason:                   WAKEUP_RTC_TIMER (1): " + shown + "\n", cycle)
        self.assertIn("ReportMedia:  mail\\nme@example.com\n", self.ok("report-method"))
        for output in [update, cycle, self.ok("status")]:
            self.assertNotIn("\x1b", output)
            self.assertNotIn("\r", output)


class InterruptedImport(EndpointTest):
    """Ctrl+C lets the exchange under way finish, then import puts back what it changed."""

    def test_an_interrupt_during_a_put_restores_every_change_and_exits_130(self):
        held_dusk = harness.HeldPut(1320)
        agent = self.start_scripted_agent({5: held_dusk})
        document = {"format": "vexoctl-settings/2",
                    "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00",
                                 "weekend_mode": {"EnableState": True, "DaysSelected": "sat",
                                                  "SleepDuration": 3600}}}
        code, report, stderr = harness.interrupted_import(document, held_dusk.arrived, sent=held_dusk.sent)
        self.assertEqual(code, 130, stderr)
        self.assertEqual((report["outcome"], report["interrupted"]), ("rolled_back", True))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "restored"), ("dusk", "restored"), ("dawn", "not_sent"),
                          ("weekend_mode", "not_sent")])
        self.assertIn("every change was put back after the interrupt", stderr)
        # The new values, then the old ones, newest first.
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260)), (5, scalar(1320)),
                                        (3, scalar(900))])

    def test_without_rollback_an_interrupt_keeps_what_the_agent_took(self):
        held_dusk = harness.HeldPut(1320)
        agent = self.start_scripted_agent({5: held_dusk})
        document = {"format": "vexoctl-settings/2",
                    "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}
        code, report, stderr = harness.interrupted_import(
            document, held_dusk.arrived, "--no-rollback", sent=held_dusk.sent)
        self.assertEqual(code, 130, stderr)
        self.assertEqual((report["changed"], report["outcome"], report["interrupted"]),
                         (True, "partly_applied", True))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "applied"), ("dusk", "applied"), ("dawn", "not_sent")])
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260))], "nothing was put back")

    def test_a_put_back_the_agent_refuses_is_reported(self):
        def refuse_old_dusk(item, direction, payload):
            if direction != PUT:
                return (0, scalar(1320))
            return (0 if payload == scalar(1260) else 11, b"")

        self.start_scripted_agent({5: refuse_old_dusk, 6: lambda item, direction, payload: (
            (9, b"") if direction == PUT else (0, scalar(390)))})
        document = {"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "dawn": "05:00"}}
        report, stderr = self.failed_json(1, "import", "-", stdin=json.dumps(document))
        self.assertEqual(report["outcome"], "partly_applied")
        dusk = report["items"][0]
        self.assertEqual((dusk["outcome"], dusk["status"]["value"], dusk["restore_status"]["value"]),
                         ("not_restored", 0, 11))
        self.assertIn("dusk (putting back): the agent answered VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY", stderr)
        self.assertIn("only a part of the document was applied", stderr)


class MissingTexts(EndpointTest):
    """A value the agent has no text for is shown all the same, with the missing text noted."""

    def test_a_cycle_whose_reason_has_no_text_is_shown_with_its_number(self):
        self.start_scripted_agent({27: cycle_payload(WakeReason=42), 37: (9, b"")})
        document = self.json("cycle")
        self.assertEqual(document["last_cycle"]["WakeReason"],
                         {"value": 42, "name": None,
                          "text": {"error": "the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)",
                                   "status": {"value": 9, "name": "VEXO_CONFIG_STATUS_INVALID_DATA"}}})
        self.assertEqual(document["last_cycle"]["SleepReason"]["text"], "text 36")
        result = harness.vexoctl("cycle")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertRegex(result.stdout, r"WakeReason: +42 \(no text: the agent answered "
                                        r"VEXO_CONFIG_STATUS_INVALID_DATA \(9\)\)\n")


class VanishingAgent(EndpointTest):
    """An agent that goes away in the middle of an import."""

    DOCUMENT = {"format": "vexoctl-settings/2",
                "settings": {"daytime_sleep": 1200, "dusk": "21:00", "dawn": "05:00"}}

    def test_import_says_the_agent_went_away_and_what_the_settings_held(self):
        agent = self.start_scripted_agent({
            3: lambda item, direction, payload: (0, b"") if direction == PUT else (0, scalar(900)),
            5: lambda item, direction, payload: harness.Vanish() if direction == PUT else (0, scalar(1320))})
        report, stderr = self.failed_json(1, "import", "-", stdin=json.dumps(self.DOCUMENT))
        self.assertEqual([(item["setting"], item["outcome"], item.get("old")) for item in report["items"]],
                         [("daytime_sleep", "not_restored", 900), ("dusk", "not_restored", "22:00"),
                          ("dawn", "not_sent", "06:30")])
        self.assertEqual(report["items"][1]["status"]["value"], 1)
        self.assertIn("-: the agent went away (an exchange with it failed); not put back, with what they "
                      "held before: daytime_sleep (15m (900 s)), dusk (22:00)", stderr)
        self.assertNotIn("refused", stderr)
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260))], "the put of dusk went unanswered")

    def test_an_agent_back_at_once_gets_the_settings_put_back(self):
        # It drops the connection at the put of dusk and is there again, as one that restarts: the
        # next exchange opens the endpoint anew, and what was applied goes back.
        agent = self.start_scripted_agent({
            5: lambda item, direction, payload:
                harness.Vanish(still_listening=True) if direction == PUT else (0, scalar(1320))})
        report, stderr = self.failed_json(1, "import", "-", stdin=json.dumps(self.DOCUMENT))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "restored"), ("dusk", "not_restored"), ("dawn", "not_sent")])
        self.assertEqual(agent.puts(), [(3, scalar(1200)), (5, scalar(1260)), (5, scalar(1320)),
                                        (3, scalar(900))],
                         "in reverse order, each put back over a new connection")
        self.assertGreaterEqual(agent.connections, 2)

    def test_without_rollback_what_the_agent_took_is_not_known(self):
        self.start_scripted_agent({
            5: lambda item, direction, payload: harness.Vanish() if direction == PUT else (0, scalar(1320))})
        report, stderr = self.failed_json(1, "import", "-", "--no-rollback", stdin=json.dumps(self.DOCUMENT))
        self.assertEqual([(item["setting"], item["outcome"]) for item in report["items"]],
                         [("daytime_sleep", "applied"), ("dusk", "unknown"), ("dawn", "not_sent")])
        self.assertIn("-: the agent went away (an exchange with it failed); whether it took dusk (22:00) is not "
                      "known", stderr)


if __name__ == "__main__":
    unittest.main()

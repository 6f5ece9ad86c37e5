"""Every command's JSON against the schema in docs/vexoctl.schema.json: with an agent that
answers everything, and with one that refuses each item in turn (under a sanitizer, for each
command only the first item it asks for)."""

import json
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import EndpointTest  # noqa: E402

import unittest  # noqa: E402

DOCUMENT = {"format": "vexoctl-settings/2",
            "settings": {"dusk": "21:00", "daytime_sleep": 1200, "hibernate_option": True,
                         "weekend_mode": {"EnableState": True, "DaysSelected": ["sat", "sun"],
                                          "SleepDuration": 7200}}}

COMMANDS = [
    ["status"], ["get"], ["get", "dusk", "feature-capability"], ["set", "dusk", "21:00"],
    ["set", "hibernate-option", "off"], ["enable", "agent"], ["disable", "remote-wake"],
    ["nighttime"], ["nighttime", "configure", "--on"], ["weekend"],
    ["weekend", "configure", "--days", "sat"], ["errors"], ["cycle"], ["cycle", "previous"],
    ["text", "error", "1020"], ["text", "state", "3"], ["text", "suspend", "1"], ["text", "wake", "1"],
    ["restore-defaults"], ["isv", "sync-start"], ["isv", "sync-done"], ["isv", "launch-condition"],
    ["mail-status", "--total", "3"], ["external-error", "1020"], ["update", "status"],
    ["update", "show"], ["update", "ignore"], ["report-method"], ["version"], ["export", "FILE"],
    ["export"], ["import", "DOCUMENT"], ["import", "DOCUMENT", "--no-rollback"],
]

# Every item of the catalogue that has a name.
ITEMS = [item for item in range(1, 47) if item not in (7, 8)]
# The items export reads: the writable settings and both modes.
EXPORTED = {2, 3, 4, 5, 6, 10, 11, 29, 38, 40, 41}

# The build runs vexoctl under AddressSanitizer, where each run takes several times as long as
# in the native build, which sweeps every item.
SANITIZED = os.environ.get("VEXO_SANITIZED_BUILD") == "1"


class EveryCommandsJson(EndpointTest):
    def run_every_command(self, context, commands=COMMANDS):
        document_file = self.path("document.json")
        with open(document_file, "w") as out:
            json.dump(DOCUMENT, out)
        for command in commands:
            arguments = [self.path("out.json") if word == "FILE" else
                         document_file if word == "DOCUMENT" else word for word in command]
            result = harness.vexoctl(*(arguments + ["--json"]))
            self.assertIn(result.returncode, (0, 1), (context, command, result.stderr))
            if command == ["export"] and result.returncode == 1:
                self.assertEqual(result.stdout, "", "no document that could pass for a backup")
                continue
            try:
                harness.validate(harness.command_of(command), json.loads(result.stdout))
            except Exception as error:
                self.fail("%s, vexoctl %s: %s\n%s" % (context, " ".join(command), error, result.stdout))

    def commands_by_first_item(self):
        """{item: the commands whose first request asks for it}, from an agent that answers
        everything and logs each request; commands that ask for nothing are left out."""
        agent = self.start_agent()
        commands = {}
        for command in COMMANDS:
            before = len(agent.requests())
            self.run_every_command("finding the first item", [command])
            asked = agent.requests()[before:]
            if asked:
                item = int(re.search(r" \((\d+)\)", asked[0]).group(1))
                commands.setdefault(item, []).append(command)
        agent.stop()
        return dict(sorted(commands.items()))

    def test_an_agent_that_answers_everything(self):
        self.start_agent()
        self.run_every_command("no item refused")

    def test_an_agent_that_refuses_each_item_in_turn(self):
        refused = self.commands_by_first_item() if SANITIZED else {item: COMMANDS for item in ITEMS}
        out = self.path("export.json")
        for item, commands in refused.items():
            agent = self.start_agent("--refuse", "%d=VEXO_CONFIG_STATUS_INVALID_DATA" % item)
            self.run_every_command("item %d refused" % item, commands)
            # Export writes a file only when it read every setting.
            result = harness.vexoctl("export", out)
            self.assertEqual((result.returncode, os.path.exists(out)),
                             (1, False) if item in EXPORTED else (0, True), item)
            if os.path.exists(out):
                os.unlink(out)
            agent.stop()


if __name__ == "__main__":
    unittest.main()

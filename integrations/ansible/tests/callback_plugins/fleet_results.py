"""Writes, at the end of a run, every task's result per host as one JSON document on standard
output: {"plays": [{"tasks": [{"name": ..., "hosts": {HOST: RESULT}}]}]}. The fleet test reads it."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import sys

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = """
    name: fleet_results
    type: stdout
    short_description: every task's result per host as one JSON document
    description: Used by the fleet test of the collection vexo.agent.
"""


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = "stdout"
    CALLBACK_NAME = "fleet_results"

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.plays = []

    def v2_playbook_on_play_start(self, play):
        self.plays.append({"name": play.get_name(), "tasks": []})

    def v2_playbook_on_task_start(self, task, is_conditional):
        self.plays[-1]["tasks"].append({"name": task.get_name(), "hosts": {}})

    def record(self, result, **marks):
        returned = dict(result._result)
        returned.update(marks)
        self.plays[-1]["tasks"][-1]["hosts"][result._host.get_name()] = returned

    def v2_runner_on_ok(self, result):
        self.record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self.record(result, failed=True)

    def v2_runner_on_unreachable(self, result):
        self.record(result, unreachable=True)

    def v2_runner_on_skipped(self, result):
        self.record(result, skipped=True)

    def v2_playbook_on_stats(self, stats):
        sys.stdout.write(json.dumps({"plays": self.plays}) + "\n")

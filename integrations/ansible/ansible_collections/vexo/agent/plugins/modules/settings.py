#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright (c) Vexo agent client developers
# MIT License (see LICENSE)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: settings
short_description: Converge the settings of the Vexo agent
version_added: "5.0.10"
description:
  - Brings the settings of the Vexo power-management agent on the host to the values given, with
    C(vexoctl import) from the package vexo-tools. Only the settings whose value differs are put,
    all or nothing; values compare in their meaning, not their spelling (C(20m) equals C(1200),
    C(6:45) equals C(06:45)).
  - Only the settings given are touched. A setting that belongs to one machine, such as
    C(bios_password), is never copied from another by accident, as long as it is not given.
  - When the agent refuses a value, every change already made is put back, and the host fails.
    When the run is cut (the controller interrupted, the connection lost), vexoctl puts back what
    it had changed as well.
  - The settings go to vexoctl as a JSON document on its standard input, never on its command
    line.
options:
  settings:
    description:
      - The settings to converge, under the keys and in the values of the C(settings) of the
        vexoctl settings document (C(vexoctl export) writes one); for example C(dusk),
        C(dawn), C(daytime_sleep), C(nighttime_sleep), C(enabled), C(remote_wake),
        C(enterprise_mode), C(hibernate_option), C(bios_password), C(nighttime_mode),
        C(weekend_mode).
      - Durations as seconds or with units (C(15m), C(1h30m)); times of day as C(HH:MM) or
        minutes after midnight; switches as booleans; each mode whole, with all of its fields.
    type: dict
    required: true
  force:
    description:
      - Put every setting given, also those that already hold their value (C(vexoctl import
        --force)). A put of an equal value does not count as a change.
    type: bool
    default: false
notes:
  - Check mode runs C(vexoctl import --check), which reads the agent's values and sends no put;
    with C(--diff) the diff shows each setting's current and wanted value.
  - An agent that cannot be reached fails the host with C(reason) as vexoctl names it.
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
extends_documentation_fragment:
  - vexo.agent.vexoctl
author:
  - Vexo agent client developers
"""

EXAMPLES = r"""
- name: The fleet's sleep schedule
  vexo.agent.settings:
    settings:
      daytime_sleep: 20m
      dusk: "21:30"
      dawn: "06:45"
      nighttime_mode:
        EnableState: true
        SleepDuration: 1h
        DuskMinutes: "21:30"
        DawnMinutes: "06:45"

- name: Remote wake on, with a time limit of its own and vexoctl outside PATH
  vexo.agent.settings:
    settings:
      remote_wake: true
    timeout: 5
    vexoctl: /opt/vexo/bin/vexoctl
  register: wake

- name: Put every value again, whatever the agent holds
  vexo.agent.settings:
    settings: "{{ vexo_settings }}"
    force: true
"""

RETURN = r"""
changed:
  description: True when a setting now holds another value than before (in check mode, would).
  returned: always
  type: bool
settings:
  description:
    - Per setting given, what it held (C(old)), the value given (C(new), in the form vexoctl
      shows it) and its C(outcome) as vexoctl reports it.
    - C(outcome) is one of C(applied), C(unchanged), C(would_change), C(refused), C(restored),
      C(not_restored), C(not_sent), C(unknown).
  returned: when vexoctl reached the agent
  type: dict
  sample:
    dusk: {old: "22:00", new: "21:30", outcome: applied}
    dawn: {old: "06:30", new: "06:30", outcome: unchanged}
outcome:
  description: The import's outcome as a whole (C(applied), C(unchanged), C(would_change),
    C(rolled_back), C(partly_applied), C(not_applied)).
  returned: when vexoctl reached the agent
  type: str
  sample: applied
reason:
  description:
    - Why the agent could not be reached, as vexoctl names it - C(absent) (nothing serves the
      endpoint), C(not_listening), C(busy) (every instance busy or not answering), C(untrusted),
      C(access_denied), C(timeout), C(failed).
  returned: on failure, when the agent could not be reached
  type: str
  sample: untrusted
endpoint:
  description: The agent's endpoint vexoctl tried.
  returned: on failure, when the agent could not be reached
  type: str
  sample: /run/vexo/vexoConfigPipe
account:
  description: The account of an agent refused as not trusted.
  returned: when reason is untrusted
  type: str
  sample: nobody (uid 65534)
diff:
  description: Each setting's current value (C(before)) and the value given (C(after)).
  returned: with --diff, when vexoctl reached the agent
  type: dict
  sample:
    before: {dusk: "22:00"}
    after: {dusk: "21:30"}
"""

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vexo.agent.plugins.module_utils import vexoctl

FORMAT = "vexoctl-settings/2"


def settings_of(report):
    """Per setting: old, new and outcome from vexoctl's import report."""
    return dict((item["setting"], dict(old=item.get("old"), new=item.get("new"), outcome=item["outcome"]))
                for item in report.get("items", []))


def diff_of(settings):
    return dict(before=dict((key, value["old"]) for key, value in settings.items()),
                after=dict((key, value["new"]) for key, value in settings.items()))


def main():
    arguments = dict(settings=dict(type="dict", required=True), force=dict(type="bool", default=False))
    arguments.update(vexoctl.COMMON_ARGUMENTS)
    module = AnsibleModule(argument_spec=arguments, supports_check_mode=True)
    if not module.params["settings"]:
        module.fail_json(msg="settings: give at least one setting")

    command = ["import", "-"]
    if module.check_mode:
        command.append("--check")
    if module.params["force"]:
        command.append("--force")
    document = json.dumps({"format": FORMAT, "settings": module.params["settings"]})
    result = vexoctl.run(module, command, stdin=document)

    if result.unreachable() is not None:
        vexoctl.fail_unreachable(module, result, changed=False)
    report = result.document if isinstance(result.document, dict) and "items" in result.document else None
    if report is None:
        # A bad document (exit status 2) or a local failure: nothing was put.
        module.fail_json(msg=result.message(), changed=False, rc=result.code)

    settings = settings_of(report)
    returns = dict(changed=bool(report.get("changed")), settings=settings, outcome=report.get("outcome"))
    if module._diff:
        returns["diff"] = diff_of(settings)
    if result.code in vexoctl.EXIT_SIGNALS:
        module.fail_json(msg="interrupted by %s: %s" % (vexoctl.EXIT_SIGNALS[result.code], result.message()),
                         rc=result.code, **returns)
    if result.code != vexoctl.EXIT_OK:
        module.fail_json(msg=result.message(), rc=result.code, **returns)
    module.exit_json(**returns)


if __name__ == "__main__":
    main()

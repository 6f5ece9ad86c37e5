#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright (c) Vexo agent client developers
# MIT License (see LICENSE)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: info
short_description: Read the state of the Vexo agent
version_added: "5.0.10"
description:
  - Reads the Vexo power-management agent's settings, modes, last cycle and last error with
    C(vexoctl status) from the package vexo-tools, and returns them as the fact C(vexo_agent).
  - Never changes anything. An agent that cannot be reached does not fail the host - it is
    C(reachable=false) with its C(reason).
options: {}
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
extends_documentation_fragment:
  - vexo.agent.vexoctl
author:
  - Vexo agent client developers
"""

EXAMPLES = r"""
- name: Read the agent
  vexo.agent.info:
  register: vexo

- name: Name the hosts whose agent does not answer
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: {{ vexo.reason }}"
  when: not vexo.reachable

- name: The fact, after the module has run
  ansible.builtin.debug:
    var: ansible_facts.vexo_agent.status.settings.dusk
"""

RETURN = r"""
reachable:
  description: True when vexoctl reached the agent.
  returned: always
  type: bool
reason:
  description:
    - Why the agent could not be reached, as vexoctl names it - C(absent) (nothing serves the
      endpoint), C(not_listening), C(busy) (every instance busy or not answering), C(untrusted),
      C(access_denied), C(timeout), C(failed).
  returned: when not reachable
  type: str
  sample: absent
message:
  description: vexoctl's words for why the agent could not be reached.
  returned: when not reachable
  type: str
account:
  description: The account of an agent refused as not trusted.
  returned: when reason is untrusted
  type: str
status:
  description:
    - The document of C(vexoctl status --json) - C(settings), C(nighttime_mode), C(weekend_mode),
      C(last_cycle), C(last_error); a reading the agent refused stands in its place as a failure.
  returned: when reachable
  type: dict
  sample:
    settings: {enabled: true, dusk: "22:00", dawn: "06:30"}
read_failures:
  description: True when the agent answered but refused or garbled a reading.
  returned: when reachable
  type: bool
ansible_facts:
  description: The same as C(vexo_agent) - C(reachable), C(reason) and C(status).
  returned: always
  type: dict
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vexo.agent.plugins.module_utils import vexoctl


def main():
    module = AnsibleModule(argument_spec=dict(vexoctl.COMMON_ARGUMENTS), supports_check_mode=True)
    result = vexoctl.run(module, ["status"])
    error = result.unreachable()
    if error is not None:
        returns = dict(reachable=False, reason=error["reason"], message=error.get("message", ""))
        if "account" in error:
            returns["account"] = error["account"]
        module.exit_json(changed=False, ansible_facts=dict(vexo_agent=returns), **returns)
    if result.code not in (vexoctl.EXIT_OK, vexoctl.EXIT_REFUSED) or not isinstance(result.document, dict):
        module.fail_json(msg=result.message(), rc=result.code)
    returns = dict(reachable=True, status=result.document, read_failures=result.code == vexoctl.EXIT_REFUSED)
    module.exit_json(changed=False, ansible_facts=dict(vexo_agent=returns), **returns)


if __name__ == "__main__":
    main()

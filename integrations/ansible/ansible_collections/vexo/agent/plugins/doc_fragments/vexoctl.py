# -*- coding: utf-8 -*-
# Copyright (c) Vexo agent client developers
# MIT License (see LICENSE)

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    # The options of every module of vexo.agent: how vexoctl is found and how long it waits.
    DOCUMENTATION = r"""
options:
  timeout:
    description:
      - How long vexoctl waits for each answer of the agent, in seconds (C(--timeout)); 0 waits
        without a limit.
    type: float
    default: 10
  vexoctl:
    description:
      - The path of vexoctl on the host; by default the one found on C(PATH).
    type: path
requirements:
  - vexoctl 5.0.10 or later (the package vexo-tools) on the host
"""

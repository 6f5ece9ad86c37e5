# -*- coding: utf-8 -*-
# Copyright (c) Vexo agent client developers
# MIT License (see LICENSE)
"""The modules against a stand-in vexoctl: what they run, what they send it and what they make of
its answers."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os
import signal
import sys
import textwrap
import threading
import time

import pytest

from ansible.module_utils import basic
from ansible.module_utils.common.text.converters import to_bytes
from ansible_collections.vexo.agent.plugins.modules import info, settings

UNREACHABLE = {"error": {"reason": "untrusted", "message": "not trusted: the agent at /run/vexo/vexoConfigPipe "
                         "runs under the account nobody (uid 65534), which is not trusted; ...",
                         "endpoint": "/run/vexo/vexoConfigPipe", "account": "nobody (uid 65534)"}}


def report(changed, outcome, *items):
    return {"changed": changed, "outcome": outcome, "interrupted": False,
            "items": [{"setting": key, "outcome": result, "status": None, "restore_status": None, "old": old,
                       "new": new} for key, old, new, result in items]}


class Exit(Exception):
    def __init__(self, failed, returns):
        Exception.__init__(self, returns)
        self.failed = failed
        self.returns = returns


@pytest.fixture
def module_run(monkeypatch, tmp_path):
    """Runs a module's main() with arguments against a stand-in vexoctl that writes `stdout`,
    `stderr` and exits `code`; (failed, returns, the stand-in's argv, its standard input)."""
    def exit_json(self, **returns):
        raise Exit(False, returns)

    def fail_json(self, **returns):
        raise Exit(True, returns)

    monkeypatch.setattr(basic.AnsibleModule, "exit_json", exit_json)
    monkeypatch.setattr(basic.AnsibleModule, "fail_json", fail_json)

    def run(module, arguments, stdout=None, code=0, stderr="", check_mode=False, diff=False, signal_self=None,
            awaited=None, hang_up=False):
        """`signal_self`: the stand-in sends it to the module; `awaited`: it waits for that signal;
        `hang_up`: the module's standard output hangs up once the stand-in waits."""
        fake = tmp_path / "vexoctl"
        seen = tmp_path / "seen.json"
        fake.write_text(textwrap.dedent("""\
            #!%s
            import json, os, signal, sys
            data = sys.stdin.read()
            passed_on = None
            if %r:
                # As vexoctl handles it: the signal the module passes on is taken, not fatal.
                signal.pthread_sigmask(signal.SIG_BLOCK, {%r})
                open(%r, "w").close()
                if %r:
                    os.kill(os.getppid(), %r)
                passed_on = signal.sigtimedwait({%r}, 30) is not None
            with open(%r, "w") as file:
                json.dump({"argv": sys.argv[1:], "stdin": data, "passed_on": passed_on}, file)
            sys.stdout.write(%r)
            sys.stderr.write(%r)
            sys.exit(%d)
            """) % (sys.executable, awaited is not None, int(awaited or 0), str(tmp_path / "ready"),
                    signal_self is not None, int(signal_self or 0), int(awaited or 0),
                    str(seen), json.dumps(stdout) if stdout is not None else "", stderr, code))
        fake.chmod(0o755)
        arguments = dict(arguments, vexoctl=str(fake), _ansible_check_mode=check_mode, _ansible_diff=diff)
        monkeypatch.setattr(basic, "_ANSIBLE_ARGS", to_bytes(json.dumps({"ANSIBLE_MODULE_ARGS": arguments})))
        saved = os.dup(1)
        reader, writer = os.pipe()
        if hang_up:
            os.dup2(writer, 1)

        def cut():
            while not (tmp_path / "ready").exists():
                time.sleep(0.01)
            os.close(reader)

        cutter = threading.Thread(target=cut) if hang_up else None
        try:
            if cutter:
                cutter.start()
            with pytest.raises(Exit) as ended:
                module.main()
        finally:
            os.dup2(saved, 1)
            os.close(saved)
            os.close(writer)
            if cutter:
                cutter.join(30)
            else:
                os.close(reader)
        called = json.loads(seen.read_text()) if seen.exists() else {"argv": None, "stdin": None}
        run.passed_on = called.get("passed_on")
        return ended.value.failed, ended.value.returns, called["argv"], called["stdin"]

    return run


def test_settings_go_on_standard_input_and_only_what_differs_changes(module_run):
    given = {"dusk": "21:30", "dawn": "6:45", "note; rm -rf /": "$(reboot)"}
    failed, returns, argv, stdin = module_run(settings, {"settings": given}, stdout=report(
        True, "applied", ("dusk", "22:00", "21:30", "applied"), ("dawn", "06:45", "06:45", "unchanged")))
    assert not failed
    assert argv == ["import", "-", "--json", "--timeout", "10.000"]
    assert json.loads(stdin) == {"format": "vexoctl-settings/2", "settings": given}
    assert returns["changed"] is True
    assert returns["settings"] == {"dusk": {"old": "22:00", "new": "21:30", "outcome": "applied"},
                                   "dawn": {"old": "06:45", "new": "06:45", "outcome": "unchanged"}}
    assert "diff" not in returns


@pytest.mark.parametrize("check_mode, force, options", [
    (True, False, ["--check"]),
    (False, True, ["--force"]),
    (True, True, ["--check", "--force"]),
])
def test_check_mode_and_force_choose_the_import(module_run, check_mode, force, options):
    _, returns, argv, _ = module_run(settings, {"settings": {"dusk": "21:00"}, "force": force, "timeout": 2.5},
                                     stdout=report(False, "unchanged", ("dusk", "21:00", "21:00", "unchanged")),
                                     check_mode=check_mode, diff=True)
    assert argv == ["import", "-"] + options + ["--json", "--timeout", "2.500"]
    assert returns["changed"] is False
    assert returns["diff"] == {"before": {"dusk": "21:00"}, "after": {"dusk": "21:00"}}


def test_an_unreachable_agent_fails_the_host_with_its_reason(module_run):
    failed, returns, _, _ = module_run(settings, {"settings": {"dusk": "21:00"}}, stdout=UNREACHABLE, code=3,
                                       stderr="vexoctl: not trusted: ...\n")
    assert failed
    assert (returns["reason"], returns["account"], returns["changed"]) == ("untrusted", "nobody (uid 65534)", False)
    assert returns["msg"].startswith("not trusted: the agent at /run/vexo/vexoConfigPipe")


@pytest.mark.parametrize("code, stdout, words", [
    (1, report(False, "rolled_back", ("dusk", "22:00", "21:00", "restored"), ("dawn", "06:30", "05:00", "refused")),
     "dawn: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)"),
    (2, None, "-: settings.dusk: 1440 is out of range (0 to 1439 minutes)"),
    (4, None, "cannot write to standard output"),
])
def test_a_refusal_a_bad_document_or_a_local_failure_fails_the_host(module_run, code, stdout, words):
    failed, returns, _, _ = module_run(settings, {"settings": {"dusk": "21:00", "dawn": "05:00"}}, stdout=stdout,
                                       code=code, stderr="vexoctl: %s\n" % words)
    assert failed
    assert returns["msg"] == words
    assert returns["rc"] == code
    assert "reason" not in returns
    if stdout:
        assert returns["changed"] is False
        assert returns["settings"]["dawn"]["outcome"] == "refused"


def test_a_signal_while_vexoctl_runs_is_passed_on_and_reported(module_run):
    # The stand-in signals the module, which passes the signal on and waits for vexoctl's report.
    failed, returns, _, _ = module_run(settings, {"settings": {"dusk": "21:00"}}, signal_self=signal.SIGHUP,
                                       awaited=signal.SIGHUP,
                                       stdout=report(False, "rolled_back", ("dusk", "22:00", "21:00", "restored")),
                                       code=129, stderr="vexoctl: -: every change was put back after the interrupt\n")
    assert module_run.passed_on is True
    assert failed
    assert returns["msg"] == "interrupted by SIGHUP: -: every change was put back after the interrupt"
    assert returns["changed"] is False


def test_a_cut_session_ends_vexoctl_as_sigterm_does(module_run):
    # The module's standard output hangs up (the controller is gone): vexoctl gets SIGTERM and
    # is waited for, so that it puts back what it had changed.
    failed, returns, _, _ = module_run(settings, {"settings": {"dusk": "21:00"}}, awaited=signal.SIGTERM,
                                       hang_up=True, code=143,
                                       stdout=report(False, "rolled_back", ("dusk", "22:00", "21:00", "restored")),
                                       stderr="vexoctl: -: every change was put back after the interrupt\n")
    assert module_run.passed_on is True
    assert failed
    assert returns["msg"].startswith("interrupted by SIGTERM")


def test_no_settings_and_a_timeout_that_is_no_number_fail_before_vexoctl_runs(module_run):
    for arguments, words in [({"settings": {}}, "settings: give at least one setting"),
                             ({"settings": {"dusk": 1}, "timeout": float("nan")}, "is not a number of seconds"),
                             ({"settings": {"dusk": 1}, "timeout": -1}, "is not a number of seconds")]:
        failed, returns, argv, _ = module_run(settings, arguments, stdout={})
        assert failed and words in returns["msg"]
        assert argv is None


def test_info_returns_the_status_as_facts(module_run):
    status = {"settings": {"dusk": "22:00"}, "nighttime_mode": {}, "weekend_mode": {}, "last_cycle": None,
              "last_error": None}
    failed, returns, argv, _ = module_run(info, {}, stdout=status, check_mode=True)
    assert not failed and returns["changed"] is False
    assert argv == ["status", "--json", "--timeout", "10.000"]
    assert (returns["reachable"], returns["status"], returns["read_failures"]) == (True, status, False)
    assert returns["ansible_facts"]["vexo_agent"]["status"] == status


def test_info_on_an_unreachable_agent_does_not_fail(module_run):
    failed, returns, _, _ = module_run(info, {}, stdout=UNREACHABLE, code=3)
    assert not failed
    assert (returns["reachable"], returns["reason"], returns["account"]) == (False, "untrusted", "nobody (uid 65534)")
    assert "status" not in returns
    assert returns["ansible_facts"]["vexo_agent"]["reachable"] is False


def test_vexoctl_missing_from_path_is_named(module_run, monkeypatch):
    monkeypatch.setenv("PATH", "/nonexistent")
    monkeypatch.setattr(basic.AnsibleModule, "get_bin_path", lambda self, name, **options: None)
    monkeypatch.setattr(basic, "_ANSIBLE_ARGS", to_bytes(json.dumps({"ANSIBLE_MODULE_ARGS": {}})))
    with pytest.raises(Exit) as ended:
        info.main()
    assert ended.value.failed and "vexoctl is not on PATH" in ended.value.returns["msg"]
    assert os.environ["PATH"] == "/nonexistent"

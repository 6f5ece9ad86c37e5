"""vexoctl's command line for people: its help, version, completion and manual pages."""

import json
import os
import shutil
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import EndpointTest  # noqa: E402

import unittest  # noqa: E402


def command_tree(words=()):
    """Every command's words, read from the help of each: [("status",), ("nighttime", "show"), ...]."""
    text = harness.vexoctl(*(list(words) + ["--help"])).stdout
    commands = []
    inside = False
    for line in text.splitlines():
        if line.startswith("Subcommands:"):
            inside = True
        elif inside and re.match(r"^  \S", line):
            name = line.split()[0]
            commands.append(tuple(words) + (name,))
            commands += command_tree(tuple(words) + (name,))
        elif inside and line and not line.startswith(" "):
            inside = False
    return commands


COMMANDS = command_tree()


class CommandLine(EndpointTest):
    def test_the_command_tree_is_the_expected_one(self):
        top = sorted(words[0] for words in COMMANDS if len(words) == 1)
        self.assertEqual(top, sorted([
            "status", "get", "set", "enable", "disable", "nighttime", "weekend", "errors", "cycle", "text",
            "restore-defaults", "isv", "mail-status", "external-error", "update", "report-method",
            "version", "export", "import", "trace", "metrics", "help", "completion"]))

    def test_version(self):
        self.assertEqual(self.ok("--version"), "vexoctl 5.0.10.2719\nlibrary 5.0.10.2719\n")
        self.assertEqual(self.ok("--version"), self.ok("version"))
        self.assertEqual(self.json("version"), json.loads(self.ok("--json", "--version")))

    def test_help_of_every_command_names_the_common_options(self):
        self.assertEqual(self.ok("help"), self.ok("--help"))
        for words in COMMANDS:
            text = self.ok(*(list(words) + ["--help"]))
            self.assertIn("Usage: vexoctl " + " ".join(words), text)
            # Those that write no JSON.
            if words[0] not in ("help", "completion", "metrics"):
                self.assertIn("--json", text, words)
            self.assertEqual(self.ok("help", *words), text, words)

    def test_set_offers_only_what_can_be_written(self):
        text = self.ok("set", "--help")
        self.assertIn("enabled, daytime-sleep, nighttime-sleep, dusk, dawn, remote-wake, enterprise-mode, "
                      "hibernate-option, bios-password", text)
        for read_only in ["cycles", "feature-availability", "software-update-status"]:
            self.assertNotIn(read_only, text)
            self.assertIn(read_only, self.ok("get", "--help"))

    def test_json_goes_before_or_after_the_command(self):
        self.start_agent()
        self.assertEqual(json.loads(self.ok("--json", "get", "dusk")), json.loads(self.ok("get", "dusk", "--json")))
        self.assertEqual(json.loads(self.ok("--json", "nighttime", "show")),
                         json.loads(self.ok("nighttime", "show", "--json")))


class Completion(EndpointTest):
    """The completion scripts that the build made from the command tree."""

    SCRIPTS = os.path.join(harness.TOOL_FILES, "completions")
    CASES = [
        # (words, the last one being completed; candidates)
        (["st"], ["status"]),
        (["--json", "st"], ["status"]),
        (["nighttime", ""], ["show", "configure"]),
        (["nighttime", "configure", "--d"], ["--dusk", "--dawn"]),
        (["nighttime", "configure", "--dusk", ""], []),
        (["get", "da"], ["daytime-sleep", "dawn"]),
        (["get", "dusk", "feature-c"], ["feature-capability"]),
        (["set", "d"], ["daytime-sleep", "dusk", "dawn"]),
        (["set", "c"], []),
        (["enable", ""], ["agent", "remote-wake", "enterprise-mode", "hibernate"]),
        (["weekend", "configure", "--days", "s"], ["sat", "sun"]),
        (["cycle", ""], ["last", "previous"]),
        (["text", "w"], ["wake"]),
        (["update", "i"], ["ignore"]),
        (["isv", "sync-"], ["sync-start", "sync-done"]),
        (["completion", ""], ["bash", "zsh", "fish", "powershell"]),
        # Values by the argument before them.
        (["set", "remote-wake", ""], ["on", "off"]),
        (["set", "hibernate-option", "o"], ["on", "off"]),
        (["set", "dusk", ""], []),
        (["text", "state", "STATE_S0_"], ["STATE_S0_VEXO", "STATE_S0_RW", "STATE_S0_UNKNOWN"]),
        (["text", "wake", "WAKEUP_RTC"], ["WAKEUP_RTC_TIMER"]),
        (["external-error", "PW_ERROR_BATTERY"], ["PW_ERROR_BATTERY_LOW"]),
        (["help", "nig"], ["nighttime"]),
        (["import", "--no"], ["--no-rollback"]),
    ]

    def test_the_build_made_them_as_the_program_does(self):
        for shell, name in [("bash", "vexoctl"), ("zsh", "_vexoctl"), ("fish", "vexoctl.fish"),
                            ("powershell", "vexoctl.ps1")]:
            with open(os.path.join(self.SCRIPTS, name)) as script:
                self.assertEqual(script.read(), self.ok("completion", shell))

    def test_bash(self):
        script = os.path.join(self.SCRIPTS, "vexoctl")
        for words, expected in self.CASES:
            command = 'source "$1"; COMP_WORDS=(vexoctl "${@:2}"); COMP_CWORD=$(($# - 1)); _vexoctl; ' \
                      'printf "%s\\n" "${COMPREPLY[@]}"'
            result = subprocess.run(["bash", "-c", command, "bash", script] + words, capture_output=True,
                                    text=True, timeout=harness.TIMEOUT)
            self.assertEqual(result.stderr, "", words)
            self.assertEqual(sorted(filter(None, result.stdout.split("\n"))), sorted(expected), words)
        # A file argument completes file names.
        with open(self.path("settings.json"), "w"):
            pass
        result = subprocess.run(["bash", "-c", 'source "$1"; COMP_WORDS=(vexoctl export "$2"); COMP_CWORD=2; '
                                 '_vexoctl; printf "%s\\n" "${COMPREPLY[@]}"', "bash", script,
                                 self.path("sett")], capture_output=True, text=True, timeout=harness.TIMEOUT)
        self.assertEqual(result.stdout, self.path("settings.json") + "\n")

    def test_bash_keeps_file_names_with_spaces_whole(self):
        script = os.path.join(self.SCRIPTS, "vexoctl")
        names = ["my settings.json", "two  spaces.json", "a*star.json"]
        for name in names:
            with open(self.path(name), "w"):
                pass
        for command in [["import"], ["export"], ["metrics", "--output"]]:
            result = subprocess.run(["bash", "-c", 'source "$1"; COMP_WORDS=(vexoctl "${@:2}"); '
                                     'COMP_CWORD=$(($# - 1)); _vexoctl; printf "%s\\n" "${COMPREPLY[@]}"',
                                     "bash", script] + command + [self.path("")],
                                    capture_output=True, text=True, timeout=harness.TIMEOUT)
            self.assertEqual(result.stderr, "", command)
            self.assertEqual(sorted(result.stdout.splitlines()), sorted(self.path(name) for name in names))

    def offered(self, output, word):
        return sorted(line for line in output.split("\n") if line and line.startswith(word))

    def test_fish(self):
        if shutil.which("fish") is None:
            self.skipTest("fish is not installed (make test installs it)")
        script = os.path.join(self.SCRIPTS, "vexoctl.fish")
        for words, expected in self.CASES:
            result = subprocess.run(["fish", "--no-config", "-c",
                                     "source $argv[1]; __vexoctl_candidates vexoctl $argv[2..-1]",
                                     script] + words, capture_output=True, text=True, timeout=harness.TIMEOUT)
            self.assertEqual(result.stderr, "", words)
            self.assertEqual(self.offered(result.stdout, words[-1]), sorted(expected), words)
        # File names, with their spaces; the completion is registered for vexoctl.
        with open(self.path("my settings.json"), "w"):
            pass
        result = subprocess.run(["fish", "--no-config", "-c",
                                 "source $argv[1]; __vexoctl_candidates vexoctl import $argv[2]; complete -c vexoctl",
                                 script, self.path("my")], capture_output=True, text=True, timeout=harness.TIMEOUT)
        self.assertEqual(result.stderr, "")
        self.assertIn(self.path("my settings.json"), result.stdout.split("\n")[0])
        self.assertIn("__vexoctl_candidates (commandline -opc)", result.stdout)

    def test_powershell(self):
        pwsh = os.environ.get("VEXO_PWSH", "")
        pwsh = pwsh if os.access(pwsh, os.X_OK) else shutil.which("pwsh")
        if pwsh is None:
            self.skipTest("PowerShell is not installed (make test installs it with dotnet tool install "
                          "where the NuGet registry has it)")
        script = os.path.join(self.SCRIPTS, "vexoctl.ps1")
        lines = []
        for words, _ in self.CASES:
            quoted = ", ".join("'%s'" % word for word in ["vexoctl"] + words[:-1])
            lines.append("(_vexoctl_candidates @(%s) '%s') -join ' '" % (quoted, words[-1]))
        with open(self.path("my settings.json"), "w"):
            pass
        # Through PowerShell's own completion, as a Tab in the console asks it.
        line = "vexoctl set remote-wake o"
        lines.append("(TabExpansion2 -inputScript '%s' -cursorColumn %d).CompletionMatches.CompletionText "
                     "-join ' '" % (line, len(line)))
        line = "vexoctl import %s" % self.path("my")
        lines.append("(TabExpansion2 -inputScript '%s' -cursorColumn %d).CompletionMatches.CompletionText "
                     "-join '|'" % (line, len(line)))
        result = subprocess.run([pwsh, "-NoProfile", "-NonInteractive", "-Command",
                                 ". '%s'; %s" % (script, "; ".join(lines))],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.stderr, "")
        outputs = result.stdout.split("\n")
        for (words, expected), output in zip(self.CASES, outputs):
            offered = sorted(word for word in output.split() if word.startswith(words[-1]))
            self.assertEqual(offered, sorted(expected), words)
        self.assertEqual(outputs[len(self.CASES)], "on off")
        self.assertEqual(outputs[len(self.CASES) + 1], "'%s'" % self.path("my settings.json"))

    def test_zsh(self):
        script = os.path.join(self.SCRIPTS, "_vexoctl")
        with open(script) as file:
            text = file.read()
        self.assertTrue(text.startswith("#compdef vexoctl\n"))
        # The completion function with zsh's completion builtins standing by: compadd prints what
        # it is offered, which zsh would then match against the word.
        body = text[:text.rindex("_vexoctl \"$@\"")]
        for words, expected in self.CASES:
            command = body + ('compadd() { [[ $1 == -- ]] && shift; print -rl -- "$@"; }\n'
                              '_files() { print -r -- "(files)"; }\n'
                              'words=(vexoctl "$@"); CURRENT=$#words; _vexoctl\n')
            result = subprocess.run(["zsh", "-f", "-c", command, "zsh"] + words, capture_output=True,
                                    text=True, timeout=harness.TIMEOUT)
            self.assertEqual(result.stderr, "", words)
            offered = [word for word in result.stdout.split("\n") if word.startswith(words[-1]) and word]
            self.assertEqual(sorted(offered), sorted(expected), words)


class ManualPages(EndpointTest):
    PAGES = os.path.join(harness.TOOL_FILES, "man")

    def render(self, page):
        """The page as man formats it, and its warnings."""
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8",
                                 os.path.join(self.PAGES, page)], capture_output=True, text=True,
                                env=dict(os.environ, MANWIDTH="100", GROFF_NO_SGR="1"),
                                timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        return re.sub(".\b", "", result.stdout), result.stderr

    def test_both_pages_format_without_a_warning_and_have_a_name(self):
        for page, name in [("vexoctl.1", "vexoctl - read and change the settings of the Vexo agent"),
                           ("vexo-agent-sim.1", "vexo-agent-sim - the reference agent")]:
            text, warnings = self.render(page)
            self.assertEqual(warnings, "", page)
            for section in ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "ENVIRONMENT",
                            "EXAMPLES", "SEE ALSO"]:
                self.assertRegex(text, r"\n%s\n" % section, page)
            self.assertIn(harness.BUILT_IN_PIPE_DIR + "/vexoConfigPipe", text, "the build's endpoint")
            result = subprocess.run(["lexgrog", os.path.join(self.PAGES, page)], capture_output=True,
                                    text=True, timeout=harness.TIMEOUT)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn(name, result.stdout)

    def test_the_vexoctl_page_tells_every_command_and_what_a_user_needs(self):
        text, _ = self.render("vexoctl.1")
        for section in ["OPTIONS", "COMMANDS", "VALUES AND UNITS", "JSON", "EXPORT AND IMPORT"]:
            self.assertRegex(text, r"\n%s\n" % section)
        commands = text[text.index("\nCOMMANDS\n"):text.index("\nVALUES AND UNITS\n")]
        for words in COMMANDS:
            self.assertRegex(commands, r"\b%s\b" % re.escape(words[-1]), words)
        for setting in harness.vexoctl("set", "--help").stdout.split("The setting: ")[1].split()[0:1]:
            self.assertIn(setting.rstrip(","), commands)
        self.assertIn("vexoctl.schema.json", text)

    def test_the_agent_page_tells_every_option(self):
        text, _ = self.render("vexo-agent-sim.1")
        options = re.findall(r"^  (?:-\w,)?(--[\w-]+)", subprocess.run(
            [harness.AGENT, "--help"], capture_output=True, text=True, timeout=harness.TIMEOUT).stdout, re.M)
        self.assertGreaterEqual(len(options), 5)
        for option in options:
            self.assertIn(option, text)
        for section in ["OPTIONS", "ANSWERS", "STATE FILE"]:
            self.assertRegex(text, r"\n%s\n" % section)


if __name__ == "__main__":
    unittest.main()

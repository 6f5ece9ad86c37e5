"""vexoctl.exe and vexo-agent-sim.exe under Wine with the files a Windows user gives them.

Paths in any script and with spaces, typed as a Windows user types them
(Z: is the host's root under Wine); import files and state files in UTF-8
and UTF-16 as editors and PowerShell write them; NUL; the same bytes on
standard output as in a file; a file another program holds; and the second
agent, which is refused and must touch nothing. Runs as windows_smoke.py
does, with its configuration.
"""

import codecs
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

from windows_smoke import PIPE, TIMEOUT, AgentTest, Lines, WineTest, run, stop, windows

# A folder and files named in Japanese, Cyrillic and accented Latin, with spaces.
FOLDER = "Données été 日本"
NAMES = ["日本語の設定.json", "Кириллица и пробелы.json", "café crème ü.json"]

# Byte order marks and the encodings they go with, as Windows programs write
# files: Notepad's UTF-8 with and without a mark, PowerShell 5.1's
# `> file` in UTF-16LE, and UTF-16BE.
ENCODINGS = [("utf-8", b""), ("utf-8", codecs.BOM_UTF8), ("utf-16-le", codecs.BOM_UTF16_LE),
             ("utf-16-be", codecs.BOM_UTF16_BE)]


def typed(path):
    """The host's path as a Windows user types it: Wine's drive Z: is the host's root."""
    return "Z:" + path.replace("/", "\\")


def encoded(text, encoding, mark):
    """The text with Windows line ends in the encoding, after the mark."""
    return mark + text.replace("\n", "\r\n").encode(encoding)


class Folder:
    """A temporary folder named in several scripts, removed after the test."""

    def make_folder(self):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        self.folder = os.path.join(directory.name, FOLDER)
        os.mkdir(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)


class Files(AgentTest, Folder):
    def setUp(self):
        super().setUp()
        self.make_folder()

    def exported_text(self):
        """The settings as export writes them, after a change the defaults do not hold."""
        self.vexoctl(0, "set", "dusk", "20:15")
        text = self.vexoctl(0, "export").stdout
        self.vexoctl(0, "restore-defaults")
        return text

    def test_export_and_import_take_any_name_and_report_it_as_given(self):
        for name in NAMES:
            with self.subTest(name):
                path = typed(self.path(name))
                self.vexoctl(0, "set", "dusk", "20:15")
                self.assertEqual(self.vexoctl(0, "export", path).stdout,
                                 "Exported the settings to %s.\n" % path)
                self.assertEqual(self.json("export", path), {"exported": path})
                with open(self.path(name), encoding="utf-8") as file:
                    self.assertEqual(json.load(file)["settings"]["dusk"], "20:15")
                self.vexoctl(0, "restore-defaults")
                self.assertEqual(self.json("import", path)["outcome"], "applied")
                self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
                self.vexoctl(0, "restore-defaults")
        # A name relative to the folder a user is in.
        self.vexoctl(0, "export", NAMES[0], cwd=self.folder)
        self.assertEqual(self.json("import", NAMES[0], "--force", cwd=self.folder)["outcome"], "applied")
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(NAMES))
        missing = typed(self.path("нет такого.json"))
        self.assertEqual(self.vexoctl(4, "import", missing).stderr,
                         "vexoctl: %s: no such file\n" % missing)

    def test_import_reads_utf8_and_utf16_with_their_byte_order_marks(self):
        text = self.exported_text()
        for encoding, mark in ENCODINGS:
            with self.subTest(encoding=encoding, mark=mark):
                with open(self.path(NAMES[1]), "wb") as file:
                    file.write(encoded(text, encoding, mark))
                self.assertEqual(self.json("import", typed(self.path(NAMES[1])))["outcome"], "applied")
                self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
                self.vexoctl(0, "restore-defaults")
        # UTF-16 without its mark, and a file in the ANSI code page.
        for data, named in [(text.encode("utf-16-le"), "UTF-16LE without a byte order mark"),
                            (text.replace("20:15", "20:15 é").encode("cp1252"),
                             "not UTF-8: the byte 0xe9 at offset")]:
            with open(self.path("bad.json"), "wb") as file:
                file.write(data)
            stderr = self.vexoctl(2, "import", "bad.json", cwd=self.folder).stderr
            self.assertIn("bad.json: " + named, stderr)
            self.assertIn("bad.json: nothing written", stderr)
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})

    def test_export_writes_the_same_bytes_to_standard_output_and_to_a_file(self):
        cases = [(["export"], ["export", NAMES[2]]),
                 (["export", "-"], ["export", NAMES[2]]),
                 (["metrics"], ["metrics", "--output", NAMES[2]]),
                 (["metrics", "--output", "-"], ["metrics", "--output", NAMES[2]])]
        for to_output, to_file in cases:
            with self.subTest(to_output):
                written = run("vexoctl", *to_output, binary=True)
                self.assertEqual(written.returncode, 0, written.stderr)
                self.vexoctl(0, *to_file, cwd=self.folder)
                with open(self.path(NAMES[2]), "rb") as file:
                    self.assertEqual(file.read(), written.stdout)
                self.assertNotIn(b"\r", written.stdout)
                self.assertTrue(written.stdout.startswith(b"{" if "export" in to_output else b"# HELP"))

    def test_nul_takes_what_is_written_and_gives_an_empty_file(self):
        for name in ["NUL", "nul", "\\\\.\\NUL"]:
            with self.subTest(name):
                self.assertEqual(self.vexoctl(0, "export", name, cwd=self.folder).stdout,
                                 "Exported the settings to %s.\n" % name)
                self.assertEqual(self.vexoctl(0, "metrics", "--output", name, cwd=self.folder).stdout, "")
                stderr = self.vexoctl(2, "import", name, cwd=self.folder).stderr
                self.assertIn("%s: is empty, not a settings document" % name, stderr)
        self.assertEqual(os.listdir(self.folder), [])

    def test_import_names_why_it_cannot_read_a_file(self):
        held = self.path(NAMES[0])
        with open(held, "w", encoding="utf-8") as file:
            file.write(self.exported_text())
        # (path, whether another program holds it, the reason)
        cases = [(typed(self.path("нет.json")), False, "no such file"),
                 (typed(self.folder), False, "is a folder, not a file"),
                 (typed(held), True, "in use by another process, which lets no other read it")]
        for path, hold, reason in cases:
            with self.subTest(reason):
                holder = None
                if hold:
                    holder = self.start("hold_file", path, stdin=subprocess.PIPE)
                    self.assertEqual(holder.stdout.readline(), "held\n",
                                     holder.poll() is not None and holder.stderr.read())
                self.assertEqual(self.vexoctl(4, "import", path).stderr,
                                 "vexoctl: %s: %s\n" % (path, reason))
                if holder:
                    holder.stdin.close()
                    self.assertEqual(holder.wait(TIMEOUT), 0)
        self.assertEqual(self.json("import", typed(held), "--force")["outcome"], "applied")


    def test_a_read_only_file_is_refused_as_windows_refuses_it(self):
        # Wine gives a file without write permission on the host the read-only attribute.
        path = self.path("lecture seule.json")
        with open(path, "w") as file:
            file.write("old")
        os.chmod(path, 0o444)
        self.addCleanup(os.chmod, path, 0o644)
        for command in [["export"], ["metrics", "--output"]]:
            with self.subTest(command[0]):
                stderr = self.vexoctl(4, *(command + [typed(path)])).stderr
                self.assertEqual(stderr, "vexoctl: %s: is read-only\n" % typed(path))
        with open(path) as file:
            self.assertEqual(file.read(), "old")
        self.assertEqual(os.listdir(self.folder), ["lecture seule.json"])
        self.assertFalse(os.stat(path).st_mode & 0o222, "the read-only flag is kept")

    def test_a_file_another_program_holds_is_in_use_for_export_as_for_import(self):
        held = self.path(NAMES[0])
        with open(held, "w", encoding="utf-8") as file:
            file.write(self.exported_text())
        holder = self.start("hold_file", typed(held), stdin=subprocess.PIPE)
        self.assertEqual(holder.stdout.readline(), "held\n", holder.poll() is not None and holder.stderr.read())
        try:
            for command, doing in [(["import"], "read"), (["export"], "replace"),
                                   (["metrics", "--output"], "replace")]:
                with self.subTest(command[0]):
                    stderr = self.vexoctl(4, *(command + [typed(held)])).stderr
                    self.assertIn("%s: in use by another process, which lets no other %s it"
                                  % (typed(held), doing), stderr)
        finally:
            holder.stdin.close()
            self.assertEqual(holder.wait(TIMEOUT), 0)
        self.assertEqual(os.listdir(self.folder), [NAMES[0]])


class StateFiles(WineTest, Folder):
    """Agents of their own, each with a state file."""

    def setUp(self):
        self.make_folder()

    def start_agent(self, *arguments):
        agent = self.start("agent", *arguments)
        ready = Lines(agent.stdout).next()
        self.assertIn("serving %s" % PIPE, ready, agent.stderr.read() if agent.poll() is not None else "")
        return agent

    def saved(self, name):
        with open(self.path(name), "rb") as file:
            return file.read()

    def test_a_state_file_of_any_name_is_kept_across_restarts(self):
        state = typed(self.path(NAMES[0]))
        agent = self.start_agent("--state", state)
        self.assertEqual(os.listdir(self.folder), [NAMES[0]])
        self.vexoctl(0, "set", "dusk", "20:15")
        self.assertEqual(stop(agent), 0)
        self.assertEqual(json.loads(self.saved(NAMES[0]))["settings"]["dusk_minutes"], 1215)
        agent = self.start_agent("--state", state)
        self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
        self.assertEqual(stop(agent), 0)

    def test_a_state_file_in_utf16_is_read_and_saved_in_utf8(self):
        document = json.dumps({"format": "vexo-agent-sim-state/2", "settings": {"dusk_minutes": 1200}},
                              indent=2)
        for encoding, mark in ENCODINGS[1:]:
            with self.subTest(encoding=encoding, mark=mark):
                with open(self.path(NAMES[1]), "wb") as file:
                    file.write(encoded(document, encoding, mark))
                agent = self.start_agent("--state", typed(self.path(NAMES[1])))
                self.assertEqual(self.json("get", "dusk"), {"dusk": "20:00"})
                self.vexoctl(0, "set", "dawn", "05:00")
                self.assertEqual(stop(agent), 0)
                saved = self.saved(NAMES[1])
                self.assertTrue(saved.startswith(b"{\n"), saved[:8])
                self.assertEqual(json.loads(saved)["settings"]["dawn_minutes"], 300)

    def test_nul_as_the_state_file_keeps_nothing(self):
        agent = self.start_agent("--state", "NUL")
        self.vexoctl(0, "set", "dusk", "20:15")
        self.assertEqual(self.json("get", "dusk"), {"dusk": "20:15"})
        self.assertEqual(stop(agent), 0)

    def test_the_temporary_files_of_a_killed_agent_are_removed_at_start(self):
        state = self.path(NAMES[1])
        # What an agent killed while it saved leaves: names of a process, a tick count and a try.
        left = ["." + NAMES[1] + ".4711-123456-0", "." + NAMES[1] + ".99-1-12"]
        kept = [NAMES[1], "." + NAMES[1] + ".tmp", "." + NAMES[1] + ".4711-x-0", "." + NAMES[0] + ".4711-1-0"]
        for name in left + kept[1:]:
            with open(self.path(name), "w") as file:
                file.write("{")
        agent = self.start_agent("--state", typed(state))
        self.assertEqual(self.json("get", "dusk"), {"dusk": "22:00"})
        self.assertEqual(stop(agent), 0)
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(kept))
        log = agent.stderr.read()
        for name in left:
            self.assertIn("removed %s, a temporary file left by an agent stopped while it saved the state"
                          % typed(self.path(name)), log)

    def test_the_agent_refused_the_pipe_touches_no_state_file(self):
        existing = self.path(NAMES[2])
        # A file it could read, and one it would create.
        with open(existing, "wb") as file:
            file.write(encoded('{"format": "vexo-agent-sim-state/2"}', "utf-16-le", codecs.BOM_UTF16_LE))
        before = os.stat(existing)
        agent = self.start_agent()
        for name in [NAMES[2], NAMES[0]]:
            with self.subTest(name):
                result = run("agent", "--state", typed(self.path(name)))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr, "vexo-agent-sim: %s is in use by another process\n" % PIPE)
        self.assertEqual(os.listdir(self.folder), [NAMES[2]])
        after = os.stat(existing)
        self.assertEqual((after.st_mtime_ns, after.st_ino), (before.st_mtime_ns, before.st_ino))
        self.assertEqual(self.saved(NAMES[2]),
                         encoded('{"format": "vexo-agent-sim-state/2"}', "utf-16-le", codecs.BOM_UTF16_LE))
        self.assertEqual(stop(agent), 0)


if __name__ == "__main__":
    unittest.main()

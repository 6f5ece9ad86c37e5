"""What vexoctl writes: standard output and files, when they fail and when they do not."""

import json
import os
import resource
import signal
import socket
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))

import harness  # noqa: E402
from harness import EndpointTest  # noqa: E402

import unittest  # noqa: E402


def closed_pipe():
    """The write end of a pipe nobody reads."""
    read, write = os.pipe()
    os.close(read)
    return write


class WriteFailures(EndpointTest):
    """A write that fails is exit status 4 with a message naming where it went, never a success."""

    def setUp(self):
        super().setUp()
        self.agent = self.start_agent()

    def run_to(self, stdout, *arguments):
        result = subprocess.run([harness.VEXOCTL] + list(arguments), stdout=stdout, stderr=subprocess.PIPE,
                                text=True, timeout=harness.TIMEOUT)
        return result.returncode, result.stderr

    def test_a_full_disk_or_a_closed_pipe_on_standard_output(self):
        cases = [["export"], ["export", "-"], ["--json", "get"], ["status"], ["errors", "--json"],
                 ["cycle"], ["help"], ["--version"], ["text", "wake", "1"]]
        for arguments in cases:
            with open("/dev/full", "w") as full:
                self.assertEqual(self.run_to(full, *arguments),
                                 (4, "vexoctl: cannot write to standard output: No space left on device\n"),
                                 arguments)
            pipe = closed_pipe()
            try:
                self.assertEqual(self.run_to(pipe, *arguments),
                                 (4, "vexoctl: cannot write to standard output: Broken pipe\n"), arguments)
            finally:
                os.close(pipe)

    def test_export_to_a_device_that_is_full(self):
        code, stderr = self.run_to(subprocess.DEVNULL, "export", "/dev/full")
        self.assertEqual((code, stderr), (4, "vexoctl: /dev/full: No space left on device\n"))
        self.assertTrue(os.path.exists("/dev/full"), "the device is written, not replaced")
        self.assertEqual(self.run_to(subprocess.DEVNULL, "export", "/dev/null"), (0, ""))

    def test_a_failed_export_keeps_the_old_file_and_leaves_no_temporary_one(self):
        saved = self.path("settings.json")
        self.ok("export", saved)
        with open(saved) as file:
            before = file.read()
        self.ok("set", "dusk", "20:00")

        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))

        result = subprocess.run([harness.VEXOCTL, "export", saved], capture_output=True, text=True,
                                preexec_fn=small_files, timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 4, result.stderr)
        self.assertIn(saved + ": File too large", result.stderr)
        with open(saved) as file:
            self.assertEqual(file.read(), before)
        self.assertEqual(os.listdir(self.directory.name), ["settings.json"])

    def test_export_leaves_the_files_beside_its_own_alone(self):
        saved = self.path("settings.json")
        for name in ["settings.json.tmp", ".settings.json.tmp"]:
            with open(self.path(name), "w") as file:
                file.write("mine")
        self.ok("export", saved)
        self.ok("export", saved)
        for name in ["settings.json.tmp", ".settings.json.tmp"]:
            with open(self.path(name)) as file:
                self.assertEqual(file.read(), "mine")
        self.assertEqual(sorted(os.listdir(self.directory.name)),
                         [".settings.json.tmp", "settings.json", "settings.json.tmp"])

    def test_export_replaces_what_a_link_names_and_keeps_its_permissions(self):
        target = self.path("target.json")
        with open(target, "w") as file:
            file.write("old")
        os.chmod(target, 0o600)
        link = self.path("link.json")
        os.symlink(target, link)
        self.ok("export", link)
        self.assertTrue(os.path.islink(link))
        with open(target) as file:
            self.assertEqual(json.load(file)["format"], "vexoctl-settings/2")
        self.assertEqual(os.stat(target).st_mode & 0o777, 0o600)

    def test_export_creates_the_file_a_link_names_when_it_is_not_there_yet(self):
        os.mkdir(self.path("links"))
        os.symlink("../new.json", self.path("links/first.json"))  # relative to the link's folder
        os.symlink("first.json", self.path("links/second.json"))
        os.symlink("missing/new.json", self.path("into-nowhere.json"))
        self.ok("export", self.path("links/second.json"))
        self.assertTrue(os.path.islink(self.path("links/second.json")))
        self.assertTrue(os.path.islink(self.path("links/first.json")))
        with open(self.path("new.json")) as file:
            self.assertEqual(json.load(file)["format"], "vexoctl-settings/2")
        stderr = self.fails(4, "export", self.path("into-nowhere.json"))
        self.assertIn("cannot create a temporary file in " + self.path("missing"), stderr)
        self.assertTrue(os.path.islink(self.path("into-nowhere.json")), "the link keeps its place")
        self.assertEqual(sorted(os.listdir(self.directory.name)), ["into-nowhere.json", "links", "new.json"])

    def test_a_read_only_file_is_not_replaced(self):
        for command in [["export"], ["metrics", "--output"]]:
            with self.subTest(command[0]):
                target = self.path("read-only")
                with open(target, "w") as file:
                    file.write("old")
                os.chmod(target, 0o444)
                # Also through a link: the file it names is the one not replaced.
                link = self.path("link")
                os.symlink(target, link)
                for path in [target, link]:
                    result = harness.vexoctl(*(command + [path]))
                    self.assertEqual(result.returncode, 4, result.stderr)
                    self.assertIn(path + ": is read-only", result.stderr)
                with open(target) as file:
                    self.assertEqual(file.read(), "old")
                self.assertEqual(sorted(os.listdir(self.directory.name)), ["link", "read-only"])
                os.unlink(link)
                os.chmod(target, 0o644)
                os.unlink(target)

    def test_a_trace_whose_output_breaks_ends_with_4_and_leaves_nothing(self):
        pipe = closed_pipe()
        trace = subprocess.Popen([harness.VEXOCTL, "trace"], stdout=pipe, stderr=subprocess.PIPE, text=True)
        os.close(pipe)
        self.addCleanup(trace.stderr.close)
        self.assertIn("until interrupted", trace.stderr.readline())
        sender = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.addCleanup(sender.close)
        sender.sendto(b"a message", harness.TRACE_CHANNEL)
        self.assertEqual(trace.wait(harness.TIMEOUT), 4)
        self.assertIn("cannot write to standard output: Broken pipe", trace.stderr.read())
        self.assertFalse(os.path.lexists(harness.TRACE_CHANNEL))


if __name__ == "__main__":
    unittest.main()

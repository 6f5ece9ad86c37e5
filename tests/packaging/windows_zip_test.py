"""The Windows ZIP as its reader finds it.

Unpacks the ZIP that `cpack -G ZIP` wrote in BUILD_DIR and checks its files,
its two texts, its HTML documents, the version resources and imports of its
three binaries (read with the mingw-w64 binutils), and, under Wine, its
tools and a program built against it with its CMake package. Runs in a Wine
session (windows/wine-session.sh), whose WINEPREFIX it uses.

Usage: windows_zip_test.py BUILD_DIR [unittest options]
"""

import html.parser
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

SOURCE = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
TRIPLET = "x86_64-w64-mingw32"
TIMEOUT = 60
PIPE = "\\\\.\\pipe\\vexoConfigPipe"

DLL = "bin/vexo_agent_connect.dll"
ASSEMBLY = "bin/Vexo.AgentConnect.dll"
# The manual pages the ZIP carries, one per tool.
MANUAL_PAGES = ["vexoctl.1", "vexo-agent-sim.1"]
# What the root of the ZIP holds, and nothing else.
ROOT = {"README.txt", "LICENSE.txt", "bin", "include", "lib", "doc", "share", "examples"}


def version():
    text = (SOURCE / "include/vexo/Version.h").read_text()
    return re.search(r'#define VEXO_VERSION_STRING "([0-9.]+)"', text).group(1)


def copyright_line():
    return re.search(r"^Copyright \(c\) .*$", (SOURCE / "LICENSE").read_text(), re.M).group(0)


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT, **options)


def version_resource(binary):
    """The fixed fields and the strings of a binary's version resource."""
    result = run([f"{TRIPLET}-windres", "-i", str(binary), "-O", "rc"])
    assert result.returncode == 0, result.stderr
    fixed = dict(re.findall(r"^ *(FILEVERSION|PRODUCTVERSION|FILETYPE) (.+)$",
                            result.stdout, re.M))
    strings = dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', result.stdout))
    return fixed, strings


def imported_dlls(binary):
    result = run([f"{TRIPLET}-objdump", "-p", str(binary)])
    assert result.returncode == 0, result.stderr
    return re.findall(r"DLL Name: (\S+)", result.stdout)


class Links(html.parser.HTMLParser):
    """The link targets, the ids and the title of an HTML page."""

    def __init__(self, text):
        super().__init__()
        self.targets, self.ids, self.title, self.in_title = [], set(), "", False
        self.feed(text)

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "a" and "href" in attributes:
            self.targets.append(attributes["href"])
        if "id" in attributes:
            self.ids.add(attributes["id"])
        self.in_title = tag == "title"

    def handle_endtag(self, tag):
        self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


class WindowsZip(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        config = (BUILD / "CPackConfig.cmake").read_text()
        name = re.search(r'set\(CPACK_PACKAGE_FILE_NAME "([^"]+)"\)', config).group(1)
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="windows-zip-", dir=BUILD))
        with zipfile.ZipFile(BUILD / "packages" / f"{name}.zip") as archive:
            cls.entries = archive.namelist()
            archive.extractall(cls.work)
        cls.root = cls.work / name
        cls.files = {path.relative_to(cls.root).as_posix()
                     for path in cls.root.rglob("*") if path.is_file()}
        cls.binaries = [DLL, "bin/vexoctl.exe", "bin/vexo-agent-sim.exe"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def test_everything_lies_in_one_folder_named_as_the_zip(self):
        self.assertEqual({entry.split("/")[0] for entry in self.entries}, {self.root.name})
        self.assertEqual({path.name for path in self.root.iterdir()}, ROOT)

    def test_it_holds_the_binaries_headers_libraries_documents_and_examples(self):
        headers = {f"include/vexo/{header.name}" for header in (SOURCE / "include/vexo").glob("*.h")}
        documents = {f"doc/{page.stem}.html" for page in (SOURCE / "docs").glob("*.md")}
        manual = {f"doc/{page}.html" for page in MANUAL_PAGES}
        expected = {"README.txt", "LICENSE.txt", *self.binaries, *headers, *documents, *manual,
                    ASSEMBLY, "bin/Vexo.AgentConnect.xml",
                    "lib/libvexo_agent_connect.dll.a", "lib/vexo_agent_connect.lib",
                    "lib/vexo_agent_connect.def", "lib/pkgconfig/vexo-agent-connect.pc",
                    "lib/cmake/VexoAgentConnect/VexoAgentConnectConfig.cmake",
                    "share/vexo/monitoring/vexo-metrics-task.xml",
                    "share/vexo/monitoring/vexo-alerts.yml",
                    "examples/print_last_cycle.cpp", "examples/print_last_cycle.c"}
        self.assertEqual(expected - self.files, set(), "missing from the ZIP")
        self.assertEqual({path for path in self.files if path.startswith(("include/", "doc/"))},
                         headers | documents | manual, "headers and documents beyond the sources")

    def test_the_texts_have_windows_line_ends(self):
        for name in ["README.txt", "LICENSE.txt"]:
            with self.subTest(name):
                data = (self.root / name).read_bytes()
                self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "a line end without CR")
        self.assertEqual((self.root / "LICENSE.txt").read_bytes().replace(b"\r\n", b"\n"),
                         (SOURCE / "LICENSE").read_bytes())

    def test_the_readme_names_only_what_is_inside(self):
        readme = (self.root / "README.txt").read_text(encoding="ascii")
        self.assertIn(f"Vexo agent client {version()} for Windows", readme)
        self.assertNotRegex(readme, r"@\w+@|\$<", "a placeholder left unconfigured")
        named = set(re.findall(r"[\w.-]+\.(?:dll|exe|a|lib|h|html|cpp|c|pc|xml|yml)\b", readme))
        shipped = {path.split("/")[-1] for path in self.files}
        built = {"app.cpp", "print_last_cycle.exe", "print_last_cycle_c.exe"}
        self.assertEqual(named - shipped - built, set(),
                         "README.txt names files that are not in the ZIP")
        for document in (path for path in self.files if path.startswith("doc/")):
            self.assertIn(document.split("/")[1], named, "README.txt does not list it")

    def test_every_link_of_the_documents_reaches_a_page_and_its_anchor(self):
        pages = {path: Links((self.root / path).read_text(encoding="utf-8"))
                 for path in self.files if path.endswith(".html")}
        for path, page in pages.items():
            with self.subTest(path):
                self.assertTrue(page.title.strip(), "no title")
                for target in page.targets:
                    if re.match(r"[a-z]+:", target):
                        continue
                    file, _, anchor = target.partition("#")
                    file = (pathlib.PurePosixPath(path).parent / file).as_posix() if file else path
                    self.assertIn(file, pages, f"{target} is not in the ZIP")
                    if anchor:
                        self.assertIn(anchor, pages[file].ids, f"{target} has no such anchor")

    def test_the_manual_describes_the_windows_programs(self):
        page = (self.root / "doc/vexoctl.1.html").read_text(encoding="utf-8")
        help_text = run(["wine", str(self.root / "bin/vexoctl.exe"), "--help"]).stdout
        commands = re.findall(r"^  ([a-z-]+) ", help_text.split("Subcommands:")[1], re.M)
        self.assertGreater(len(commands), 10)
        for command in commands:
            self.assertRegex(page, r"\b%s\b" % re.escape(command))
        for manual in MANUAL_PAGES:
            text = (self.root / "doc" / (manual + ".html")).read_text(encoding="utf-8")
            self.assertIn(PIPE, text)
            self.assertNotIn("/vexoConfigPipe", text)
        # The agent's page tells the options its help lists, and no other.
        page = (self.root / "doc/vexo-agent-sim.1.html").read_text(encoding="utf-8")
        help_text = run(["wine", str(self.root / "bin/vexo-agent-sim.exe"), "--help"]).stdout
        options = re.findall(r"^  (?:-\w,)?--([\w-]+)", help_text, re.M)
        self.assertIn("state", options)
        for option in options:
            self.assertIn(option, page)
        self.assertNotIn("pipe-dir", help_text + page)

    def test_each_binary_has_the_version_resource_of_the_product(self):
        numbers = ", ".join(version().split("."))
        descriptions = {}
        for path in self.binaries:
            with self.subTest(path):
                fixed, strings = version_resource(self.root / path)
                name = path.split("/")[-1]
                self.assertEqual(fixed["FILEVERSION"], numbers)
                self.assertEqual(fixed["PRODUCTVERSION"], numbers)
                self.assertEqual(fixed["FILETYPE"], "0x2" if name.endswith(".dll") else "0x1")
                self.assertEqual(strings["FileVersion"], version())
                self.assertEqual(strings["ProductVersion"], version())
                self.assertEqual(strings["CompanyName"], "Vexo")
                self.assertEqual(strings["LegalCopyright"], copyright_line())
                self.assertEqual(strings["ProductName"], "Vexo agent client")
                self.assertEqual(strings["OriginalFilename"], name)
                self.assertEqual(strings["InternalName"], name.rsplit(".", 1)[0])
                self.assertTrue(strings["FileDescription"].startswith("Vexo "))
                descriptions[path] = strings["FileDescription"]
        self.assertEqual(len(set(descriptions.values())), len(descriptions), descriptions)

    def test_the_assembly_names_the_product_too(self):
        _, strings = version_resource(self.root / ASSEMBLY)
        self.assertEqual(strings["FileVersion"], version())
        self.assertEqual(strings["CompanyName"], "Vexo")
        self.assertEqual(strings["LegalCopyright"], copyright_line())
        self.assertEqual(strings["ProductName"], "Vexo agent client")

    def test_the_binaries_need_only_the_zip_and_windows(self):
        system32 = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c/windows/system32"
        windows = {path.name.lower() for path in system32.glob("*.dll")}
        self.assertIn("kernel32.dll", windows)
        for path in self.binaries:
            with self.subTest(path):
                imported = {name.lower() for name in imported_dlls(self.root / path)}
                self.assertEqual(imported - windows - {"vexo_agent_connect.dll"}, set())
                if path.endswith(".exe"):
                    self.assertIn("vexo_agent_connect.dll", imported)

    def test_the_programs_carry_their_manifest(self):
        for path in (path for path in self.binaries if path.endswith(".exe")):
            with self.subTest(path):
                result = run([f"{TRIPLET}-windres", "-i", str(self.root / path), "-O", "rc"])
                self.assertEqual(result.returncode, 0, result.stderr)
                # windres shows the manifest (type 24, id 1) as the bytes of its XML.
                self.assertRegex(result.stdout, r"(?m)^1 24\b")
                data = (self.root / path).read_bytes()
                self.assertIn(b"<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                              b"true</longPathAware>", data)
                self.assertIn(b'<requestedExecutionLevel level="asInvoker"', data)
                self.assertNotIn(b"activeCodePage", data)

    def test_the_help_points_at_the_pages_of_the_zip(self):
        result = run(["wine", str(self.root / "bin/vexoctl.exe"), "--help"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("doc\\vexoctl.1.html in the folder of the ZIP", result.stdout)
        self.assertNotIn("man vexoctl", result.stdout)
        self.assertTrue((self.root / "doc/vexoctl.1.html").is_file())

    def readme_commands(self):
        """The lines of README.txt that build the examples by hand with mingw-w64, as written."""
        readme = (self.root / "README.txt").read_text(encoding="ascii")
        return [line.strip() for line in readme.splitlines()
                if line.startswith("  g++ ") or line.startswith("  gcc ")]

    def test_the_tools_run_from_the_zip(self):
        agent = subprocess.Popen(["wine", str(self.root / "bin/vexo-agent-sim.exe")],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            ready = agent.stdout.readline()
            self.assertIn(f"serving {PIPE}", ready)
            result = run(["wine", str(self.root / "bin/vexoctl.exe"), "version"])
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.split(), ["vexoctl", version(), "library", version()])
            result = run(["wine", str(self.root / "bin/vexoctl.exe"), "get", "dusk"])
            self.assertEqual(result.returncode, 0, result.stderr)
            for consumer in self.build_consumers():
                with self.subTest(consumer.name):
                    result = run(["wine", str(consumer)],
                                 env={**os.environ, "WINEPATH": str(self.root / "bin")})
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertRegex(result.stdout, r"^awake for ")
        finally:
            agent.terminate()
            agent.wait(TIMEOUT)
            agent.stdout.close()

    def build_consumers(self):
        """The examples built by the mingw-w64 toolchain: both through the ZIP's CMake
        package, and the C one against the import library of the C functions."""
        tree = self.work / "find_package"
        configure = run(["cmake", "-S", str(SOURCE / "examples/find_package"), "-B", str(tree),
                         "-G", "Ninja", f"-DVexoAgentConnect_DIR={self.root / 'lib/cmake/VexoAgentConnect'}",
                         f"-DCMAKE_TOOLCHAIN_FILE={SOURCE / 'cmake/mingw-w64-x86_64.cmake'}"])
        self.assertEqual(configure.returncode, 0, configure.stdout + configure.stderr)
        build = run(["cmake", "--build", str(tree), "--target", "print_last_cycle",
                     "print_last_cycle_c"])
        self.assertEqual(build.returncode, 0, build.stdout + build.stderr)
        c_program = self.work / "print_last_cycle_msvc_lib.exe"
        build = run([f"{TRIPLET}-gcc-posix", "-std=c99", "-DVEXO_USING_SHARED",
                     "-I", str(self.root / "include"), str(self.root / "examples/print_last_cycle.c"),
                     str(self.root / "lib/vexo_agent_connect.lib"), "-static", "-o", str(c_program)])
        self.assertEqual(build.returncode, 0, build.stderr)
        # The README's lines by hand, run from the ZIP's folder with the cross compilers
        # in the place of g++ and gcc, as written otherwise.
        by_hand = []
        for line in self.readme_commands():
            if "pkg-config" in line:
                continue
            words = line.replace("\\", "/").split()
            compiler = {"g++": f"{TRIPLET}-g++-posix", "gcc": f"{TRIPLET}-gcc-posix"}[words[0]]
            output = self.work / ("by_hand_" + words[words.index("-o") + 1])
            words[words.index("-o") + 1] = str(output)
            build = run([compiler] + words[1:], cwd=self.root)
            self.assertEqual(build.returncode, 0, line + "\n" + build.stderr)
            by_hand.append(output)
        self.assertEqual(len(by_hand), 2, "a line for C++ and one for C")
        return [tree / "print_last_cycle.exe", tree / "print_last_cycle_c.exe", c_program] + by_hand


if __name__ == "__main__":
    if BUILD is None:
        sys.exit(__doc__)
    unittest.main()

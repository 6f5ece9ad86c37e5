"""Loading the shared library: from VEXO_LIBRARY, from beside the package (a
platform wheel), by its platform name, and a clear error for a path that is
not the library. Each case runs in a fresh interpreter, since a process loads
the library once."""

import os
import re
import shutil
import subprocess
import sys

import pytest

import vexo
from conftest import SOURCE_DIR
from vexo import _native

# A library of the build at a path of its own; the one the package carries,
# when installed from the platform wheel.
LIBRARY = os.environ["VEXO_TEST_LIBRARY"]
BUNDLED = _native.bundled_library()

PROBE = """
import vexo
from vexo import _native
print(vexo.ConfigStatus.INVALID_DATA.name)  # the package imports without the library
try:
    print(vexo.get_version(), _native.loaded()._name)
except vexo.LibraryError as error:
    print("LibraryError:", error)
"""


def probe(**environment):
    variables = {k: v for k, v in os.environ.items() if k not in ("VEXO_LIBRARY", "LD_LIBRARY_PATH")}
    variables.update(environment)
    result = subprocess.run([sys.executable, "-c", PROBE], env=variables, capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith("INVALID_DATA\n")
    return result.stdout.splitlines()[1]


def loaded_library(name):
    """The path of a shared library this process has loaded."""
    with open("/proc/self/maps") as maps:
        for line in maps:
            path = line.split()[-1]
            if re.search(r"/%s[.-]" % name, path):
                return path
    pytest.skip("no %s loaded" % name)


def test_vexo_library_wins_over_the_bundled_library():
    assert probe(VEXO_LIBRARY=LIBRARY) == "5.0.10.2719 " + os.path.abspath(LIBRARY)


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="LD_LIBRARY_PATH")
def test_without_vexo_library_the_bundled_library_else_the_library_search():
    loaded = probe(LD_LIBRARY_PATH=os.path.dirname(LIBRARY))
    assert loaded == "5.0.10.2719 " + (BUNDLED or _native.LIBRARY_NAME)


def test_missing_library_says_how_to_point_at_it():
    line = probe(LD_LIBRARY_PATH="/nonexistent")
    if BUNDLED:  # the platform wheel needs no library of the system
        assert line == "5.0.10.2719 " + BUNDLED
    else:
        assert line.startswith("LibraryError: cannot load libvexo_agent_connect.so")
        assert line.endswith("(set VEXO_LIBRARY to its path)")


@pytest.mark.parametrize("path, says", [
    ("/nonexistent/libvexo.so", "VEXO_LIBRARY=/nonexistent/libvexo.so: no such file"),
    (__file__, "cannot load VEXO_LIBRARY=%s: " % __file__),
    (os.path.dirname(__file__), "VEXO_LIBRARY=%s: not a file" % os.path.dirname(__file__)),
], ids=["missing", "not a library", "a directory"])
def test_wrong_vexo_library_is_a_clear_error(path, says):
    assert probe(VEXO_LIBRARY=path).startswith("LibraryError: " + says)


def test_library_without_the_c_interface_is_a_clear_error():
    path = loaded_library("libc")
    assert probe(VEXO_LIBRARY=path) == (
        "LibraryError: VEXO_LIBRARY=%s does not export vexo_get_version: it is not the Vexo agent "
        "library, or not a version with the C interface" % path)


@pytest.fixture(scope="module")
def library_of_version(tmp_path_factory):
    """library_of_version(text) builds a shared library whose vexo_get_version returns text."""
    work = tmp_path_factory.mktemp("versions")

    def build(text):
        name = "v%d" % len(list(work.iterdir()))
        source = work / (name + ".c")
        source.write_text('const char* vexo_get_version(void) { return "%s"; }\n' % text)
        library = str(work / ("lib%s.so" % name))
        subprocess.run([compiler(), "-shared", "-fPIC", str(source), "-o", library], check=True)
        return library

    return build


def compiler():
    for name in (os.environ.get("CC"), "cc", "gcc", "clang"):
        if name and shutil.which(name):
            return name
    pytest.skip("no C compiler")


@pytest.mark.parametrize("version, says", [
    ("6.0.0.1", "is the agent library 6.0.0.1, but vexo-agent-connect %s needs one of major version 5"),
    ("4.9.1.100", "is the agent library 4.9.1.100, but vexo-agent-connect %s needs one of major version 5"),
    ("", "is the agent library of no version, but vexo-agent-connect %s needs one of major version 5"),
    ("5.1.0.0", "does not export vexo_connect"),  # the version is taken; the interface is not there
], ids=["newer", "older", "empty", "same major"])
def test_library_of_another_major_version_is_refused(library_of_version, version, says):
    path = library_of_version(version)
    says = says % vexo.__version__ if "%s" in says else says
    assert probe(VEXO_LIBRARY=path).startswith("LibraryError: VEXO_LIBRARY=%s %s" % (path, says))


def version_in_header():
    with open(os.path.join(SOURCE_DIR, "include", "vexo", "Version.h")) as header:
        return re.search(r'#define VEXO_VERSION_STRING "([^"]+)"', header.read()).group(1)


def test_versions_are_the_librarys():
    assert vexo.get_version() == version_in_header()
    if "site-packages" in vexo.__file__:  # installed: the distribution's version
        assert vexo.__version__ == version_in_header()

"""Loading the shared library: from VEXO_LIBRARY, by its platform name, and a
clear error for a path that is not the library. Each case runs in a fresh
interpreter, since a process loads the library once."""

import os
import re
import subprocess
import sys

import pytest

import vexo
from conftest import SOURCE_DIR

LIBRARY = os.environ["VEXO_LIBRARY"]

PROBE = """
import vexo
print(vexo.ConfigStatus.INVALID_DATA.name)  # the package imports without the library
try:
    print(vexo.get_version())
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


def test_loads_from_vexo_library():
    assert probe(VEXO_LIBRARY=LIBRARY) == "5.0.10.2719"


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="LD_LIBRARY_PATH")
def test_loads_by_platform_name_through_the_library_search():
    assert probe(LD_LIBRARY_PATH=os.path.dirname(LIBRARY)) == "5.0.10.2719"


def test_missing_library_says_how_to_point_at_it():
    line = probe(LD_LIBRARY_PATH="/nonexistent")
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
        "LibraryError: VEXO_LIBRARY=%s does not export vexo_connect: it is not the Vexo agent "
        "library, or not a version with the C interface" % path)


def version_in_header():
    with open(os.path.join(SOURCE_DIR, "include", "vexo", "Version.h")) as header:
        return re.search(r'#define VEXO_VERSION_STRING "([^"]+)"', header.read()).group(1)


def test_versions_are_the_librarys():
    assert vexo.get_version() == version_in_header()
    if "site-packages" in vexo.__file__:  # installed: the distribution's version
        assert vexo.__version__ == version_in_header()

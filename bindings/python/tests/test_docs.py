"""The Python examples of docs/python.md and of the package's README: each
runs as a program against the reference agent, and all check clean under
mypy --strict against the package's types."""

import os
import re
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR

PAGES = [os.path.join(SOURCE_DIR, "docs", "python.md"),
         os.path.join(SOURCE_DIR, "bindings", "python", "README.md")]


def examples():
    found = []
    for page in PAGES:
        with open(page, encoding="utf-8") as text:
            blocks = re.findall(r"^```python\n(.*?)^```$", text.read(), re.M | re.S)
        name = os.path.splitext(os.path.basename(page))[0].lower()
        found += [("%s_%d" % (name, number), block) for number, block in enumerate(blocks, 1)]
    return found


EXAMPLES = examples()


def test_the_pages_have_examples():
    assert len([name for name, _ in EXAMPLES if name.startswith("python_")]) >= 4


@pytest.fixture(scope="module")
def example_files(tmp_path_factory):
    folder = tmp_path_factory.mktemp("examples")
    for name, block in EXAMPLES:
        (folder / ("%s.py" % name)).write_text(block, encoding="utf-8")
    return folder


@pytest.mark.parametrize("name", [name for name, _ in EXAMPLES])
def test_example_runs_against_the_reference_agent(agent, example_files, name):
    result = subprocess.run([sys.executable, str(example_files / ("%s.py" % name))],
                            capture_output=True, text=True, timeout=60, cwd=str(example_files))
    assert result.returncode == 0, result.stdout + result.stderr
    assert result.stderr == ""
    assert result.stdout


def test_examples_check_under_mypy_strict(example_files):
    pytest.importorskip("mypy")
    files = sorted(str(path) for path in example_files.glob("*.py"))
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--python-version", "3.9", "--cache-dir",
         str(example_files / ".mypy")] + files, capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stdout + result.stderr
